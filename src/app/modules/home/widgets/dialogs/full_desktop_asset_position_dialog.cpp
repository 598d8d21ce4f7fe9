#include "app/modules/home/widgets/dialogs/full_desktop_asset_position_dialog.h"

#include "app/data/providers/api_provider.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/dialogs/asset_position_dialog_route.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/theme/text_scale.h"
#include "theme/desktop_role_colors.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QString sheetColour(const QColor &color) { return color.name(QColor::HexArgb); }

} // namespace

FullDesktopAssetPositionDialog::FullDesktopAssetPositionDialog(
    OrderItemDTO position, AssetPositionAction action, AssetPositionDialogLogic::PositionResolver resolvePosition,
    std::function<void()> onChanged, std::shared_ptr<const ApiProvider> api, QWidget *parent)
    : QWidget(parent),
      logic_(std::make_shared<AssetPositionDialogLogic>(
          api ? std::move(api) : std::shared_ptr<const ApiProvider>(DependencyContainer::instance().find<ApiProvider>()),
                                                        std::move(position), action, std::move(resolvePosition),
                                                        std::move(onChanged)))
{
    setObjectName(QStringLiteral("assets-position-action-dialog"));
    build();
    statusSubscription_ = logic_->status().subscribe([this](const AssetPositionDialogStatus &) { render(); });
    render();
}

FullDesktopAssetPositionDialog::~FullDesktopAssetPositionDialog() = default;

void FullDesktopAssetPositionDialog::build()
{
    const OrderItemDTO &position = logic_->position();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    const QString ticker = position.ticker && !position.ticker->isEmpty() ? *position.ticker : QStringLiteral("—");
    ticker_ = new FinancialText(ticker, {.translate = false}, this);
    label_ = new FinancialText(logic_->texts().label, {}, this);
    input_ = new QLineEdit(AssetPositionDialogLogic::initialText(position, logic_->action()), this);
    input_->setObjectName(QStringLiteral("assets-position-action-input"));
    input_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    hint_ = new FinancialText(QString(), {.translate = false}, this);
    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("assets-position-action-result"));
    // The line may carry the server's own message.
    result_->setTextFormat(Qt::PlainText);
    result_->setWordWrap(true);
    // The dialog is sized once, when it opens: the line keeps its room
    // while it is empty.
    QSizePolicy keep = result_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    result_->setSizePolicy(keep);
    for (QWidget *row : {static_cast<QWidget *>(ticker_), static_cast<QWidget *>(label_),
                         static_cast<QWidget *>(input_), static_cast<QWidget *>(hint_),
                         static_cast<QWidget *>(result_)})
        column->addWidget(row);

    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("assets-position-action-cancel"));
    confirm_ = new QPushButton(this);
    confirm_->setObjectName(QStringLiteral("assets-position-action-confirm"));
    // Enter in the field must not press a button of the dialog by itself.
    for (QPushButton *button : {cancel_.data(), confirm_.data()}) {
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
    }
    auto *ringRow = new QHBoxLayout(confirm_);
    ringRow->setContentsMargins(0, 0, 0, 0);
    ring_ = new ProgressRing(
        ProgressRing::Look{.diameter = 13, .stroke = 2,
                           .color = [](const QWidget *) { return QColor::fromRgba(FullDesktopDialogFrame::confirmGreenText); }},
        confirm_);
    ringRow->addWidget(ring_, 0, Qt::AlignCenter);
    connect(cancel_, &QPushButton::clicked, this, &FullDesktopAssetPositionDialog::dismiss);
    connect(confirm_, &QPushButton::clicked, this, &FullDesktopAssetPositionDialog::pressConfirm);
}

void FullDesktopAssetPositionDialog::bindFrame(FullDesktopDialogFrame *frame)
{
    frame_ = frame;
    render();
}

void FullDesktopAssetPositionDialog::pressConfirm()
{
    const AssetPositionDialogStatus &status = logic_->status().value();
    if (status.done || status.unconfirmed) {
        dismiss();
        return;
    }
    startDetached(logic_->submit(input_->text()), QStringLiteral("position dialog submit"));
}

void FullDesktopAssetPositionDialog::dismiss()
{
    if (frame_)
        frame_->pressDismiss();
}

void FullDesktopAssetPositionDialog::render()
{
    const AssetPositionDialogStatus &status = logic_->status().value();
    const bool ended = status.done || status.unconfirmed;
    input_->setEnabled(status.editing());
    const AssetPositionAction action = logic_->action();
    QString hint = fullDesktopText(AssetPositionDialogLogic::hint(action));
    if (action == AssetPositionAction::close)
        hint += QLatin1Char(' ') + AssetPositionDialogLogic::closableQuantity(logic_->position());
    hint_->setSourceText(hint);
    const std::optional<QString> line = logic_->statusLine();
    result_->setVisible(line.has_value());
    result_->setText(line ? fullDesktopText(*line) : QString());
    if (cancel_) {
        cancel_->setText(fullDesktopText(QStringLiteral("取消")));
        cancel_->setVisible(!ended);
        cancel_->setEnabled(!status.submitting);
    }
    if (confirm_) {
        confirm_->setText(status.submitting ? QString()
                                            : fullDesktopText(ended ? QStringLiteral("完成") : logic_->texts().confirm));
        confirm_->setEnabled(!status.submitting);
        ring_->setVisible(status.submitting);
    }
    if (frame_ && frame_->closeButton())
        frame_->closeButton()->setEnabled(!status.submitting);
    restyle();
}

void FullDesktopAssetPositionDialog::restyle()
{
    const double scale = textScaleOf(this);
    const auto px = [scale](double size) { return qRound(size * scale); };
    const bool dark = FullDesktopPalette::isDark(this);
    const QString text = sheetColour(FullDesktopPalette::text(this));
    const QString muted = sheetColour(FullDesktopPalette::muted(this));
    const QString line = sheetColour(FullDesktopPalette::line(this));
    ticker_->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: 700;").arg(text).arg(px(11)));
    label_->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;").arg(muted).arg(px(11)));
    hint_->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;").arg(muted).arg(px(10)));
    input_->setFixedHeight(px(32));
    input_->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; border: 1px solid %3; border-radius: 4px;"
                                         " padding: 0 8px; font-size: %4px; }"
                                         " QLineEdit:focus { border-color: %5; }"
                                         " QLineEdit:disabled { color: %6; }")
                              .arg(text, sheetColour(dark ? FullDesktopPalette::panel(this) : QColor(Qt::white)), line)
                              .arg(px(11))
                              .arg(sheetColour(FullDesktopPalette::blue(this)), muted));
    const bool good = !logic_->status().value().message.has_value();
    const QColor resultColour =
        FullDesktopPalette::role(good ? &DesktopRoleColors::gain : &DesktopRoleColors::loss, this);
    result_->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;").arg(sheetColour(resultColour)).arg(px(11)));
    result_->setMinimumHeight(px(30));
    if (cancel_)
        cancel_->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                              " padding: 0 10px; font-size: %2px; min-height: %3px; }"
                                              " QPushButton:hover { color: %4; }")
                                   .arg(muted)
                                   .arg(px(11))
                                   .arg(px(32))
                                   .arg(text));
    if (confirm_)
        confirm_->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 4px; padding: 0 14px;"
                           " font-size: %3px; font-weight: 600; min-height: %4px; min-width: 40px; }"
                           " QPushButton:disabled { color: %1; background: %5; }")
                .arg(sheetColour(QColor::fromRgba(FullDesktopDialogFrame::confirmGreenText)),
                     sheetColour(QColor::fromRgba(FullDesktopDialogFrame::confirmGreen)))
                .arg(px(11))
                .arg(px(32))
                .arg(sheetColour(QColor::fromRgba(FullDesktopDialogFrame::confirmGreen).darker(130))));
}

void FullDesktopAssetPositionDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        restyle();
    else if (event->type() == QEvent::LanguageChange)
        render();
}

QCoro::Task<void> FullDesktopAssetPositionDialog::open(QWidget *context, OrderItemDTO position,
                                                       AssetPositionAction action,
                                                       AssetPositionDialogLogic::PositionResolver resolvePosition,
                                                       std::function<void()> onChanged,
                                                       std::shared_ptr<const ApiProvider> api)
{
    auto *body = new FullDesktopAssetPositionDialog(std::move(position), action, std::move(resolvePosition),
                                                    std::move(onChanged), std::move(api));
    const QString title = body->logic().texts().title;
    const auto dialog = FullDesktopDialog<bool>::withActions(
        title, body, {body->cancelButton(), body->confirmButton()},
        {.key = QStringLiteral("assets-position-action-frame"), .maxWidth = width, .compact = true});
    FullDesktopDialogFrame *frame = dialog.buildFrame();
    body->bindFrame(frame);
    QPointer<FullDesktopAssetPositionDialog> guarded(body);
    auto *route = new AssetPositionDialogRoute(context, frame, [guarded] {
        return !guarded || !guarded->logic().status().value().submitting;
    });
    const RouteResult ended = route->result();
    route->present();
    body->input()->setFocus(Qt::PopupFocusReason);
    co_await ended;
}

} // namespace tavrin
