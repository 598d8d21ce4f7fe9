/*
 * Builds the start-up panel once in its constructor and afterwards changes only its texts,
 * visibility and button state. The constructor lays out the labels and buttons, subscribes to the
 * bootstrap's changes and ends with a first refresh(). From then on each change notice runs
 * refresh(), which reads the pending flag and failure text anew and keeps no copy of either. The
 * reconnect button closes the loop by starting the bootstrap's install() as a detached task.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_bootstrap_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_empty_strategies.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "theme/desktop_role_colors.h"
#include "app/widgets/desktop_kit/wrapped_text_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

// Kept as source text: the constructor passes it through fullDesktopText when it fills the label,
// so code comparing it with the label must translate it too.
const QString QuantBootstrapPanel::storageInUseHint = QStringLiteral(
    "这是本地运行记录的连接状态，与图表、持仓等业务窗口无关。可点击“重新连接”重试；不要删除运行记录或锁文件。");

namespace {

// Plain text keeps a message holding angle brackets or ampersands literal; with automatic
// detection Qt could render it as markup.
QLabel *bootstrapLabel(QWidget *parent)
{
    auto *label = new WrappedTextLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

} // namespace

QuantBootstrapPanel::QuantBootstrapPanel(std::shared_ptr<QuantScreenBootstrap> bootstrap,
                                         std::function<void()> onDataManagement, QWidget *parent,
                                         std::function<void()> onImport)
    : QWidget(parent), bootstrap_(std::move(bootstrap))
{
    setObjectName(QStringLiteral("quant-bootstrap-panel"));
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    title_ = bootstrapLabel(inner);
    title_->setObjectName(QStringLiteral("quant-bootstrap-title"));
    // The style sheets take their palette colours here once; refresh() sets no colours.
    title_->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 600; color: %1;")
                              .arg(cssColour(FullDesktopPalette::text(this))));
    auto *note = bootstrapLabel(inner);
    note->setText(fullDesktopText(
        QStringLiteral("可先导入模型、编辑策略，再准备历史行情；运行环境只在执行回测时检查。")));
    note->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(FullDesktopPalette::muted(this))));
    failure_ = bootstrapLabel(inner);
    failure_->setObjectName(QStringLiteral("quant-bootstrap-failure"));
    // Lets the user select the failure text with the mouse and copy it.
    failure_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    failure_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(QColor::fromRgba(FullDesktopPalette::roles(this).loss))));
    hint_ = bootstrapLabel(inner);
    hint_->setObjectName(QStringLiteral("quant-bootstrap-storage-hint"));
    hint_->setText(fullDesktopText(storageInUseHint));
    hint_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(FullDesktopPalette::muted(this))));
    column->addWidget(title_);
    column->addWidget(note);
    column->addWidget(failure_);
    column->addWidget(hint_);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    QPushButton *import = quantWorkbenchButton(QStringLiteral("导入模型"), QStringLiteral("outlined"), inner);
    import->setObjectName(QStringLiteral("quant-bootstrap-import"));
    import->setIcon(boxIcon(Icon::upload, QuantWorkbenchPalette::of(this).accent, 14));
    import->setEnabled(static_cast<bool>(onImport));
    // Calling an empty std::function throws, so the click is connected only when there is an
    // action. The enabled state above has to be set first, because the move leaves onImport in an
    // unspecified state.
    if (onImport)
        connect(import, &QPushButton::clicked, this, [action = std::move(onImport)] { action(); });
    row->addWidget(import);
    if (onDataManagement) {
        QPushButton *data = quantWorkbenchButton(QStringLiteral("准备历史行情"), QStringLiteral("outlined"), inner);
        data->setObjectName(QStringLiteral("quant-bootstrap-data"));
        data->setIcon(boxIcon(Icon::folder, QuantWorkbenchPalette::of(this).accent, 14));
        connect(data, &QPushButton::clicked, this, [action = std::move(onDataManagement)] { action(); });
        row->addWidget(data);
    }
    reconnect_ = quantWorkbenchButton(QStringLiteral("重新连接"), QStringLiteral("filled"), inner);
    reconnect_->setObjectName(QStringLiteral("quant-bootstrap-retry"));
    reconnect_->setIcon(boxIcon(Icon::refresh, QuantWorkbenchPalette::of(this).filledText, 14));
    // The handler leaves the button as it is; its text and enabled state are set in refresh(),
    // from the bootstrap's own pending flag.
    connect(reconnect_, &QPushButton::clicked, this, [this] {
        if (bootstrap_)
            startDetached(bootstrap_->install(), QStringLiteral("the quant service's reconnection"));
    });
    row->addWidget(reconnect_);
    row->addStretch(1);
    column->addLayout(row);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->addStretch(1);
    // The scope takes the finished inner widget, and the equal stretches above and below centre it
    // vertically.
    outer->addWidget(new QuantWorkbenchScope(inner, this));
    outer->addStretch(1);
    // Subscribed only after every label and the reconnect button exist, since refresh() uses them
    // unchecked. The callback captures this, so the subscription is held in a member of the panel.
    if (bootstrap_)
        watch_ = bootstrap_->changes().subscribe([this] { refresh(); });
    // Fills in the title and hides or shows the failure and hint labels, which the layout code
    // above leaves undecided. It is needed without a bootstrap too.
    refresh();
}

// Can be called repeatedly, as every value is set from the current state. A null bootstrap counts
// as not installing and without failure: the title reads "回测准备" and both the failure and the hint
// are hidden.
void QuantBootstrapPanel::refresh()
{
    const bool installing = bootstrap_ && bootstrap_->installationPending();
    const std::optional<QString> failure = bootstrap_ ? bootstrap_->failureText() : std::nullopt;
    title_->setText(fullDesktopText(installing ? QStringLiteral("正在读取本地策略与行情…") : QStringLiteral("回测准备")));
    failure_->setText(failure.value_or(QString()));
    // Visibility follows the presence of a failure, not its length; a hidden label takes no room
    // in the column.
    failure_->setVisible(failure.has_value());
    // The hint hangs on this code appearing somewhere in the failure text. A text such as
    // "QUANT_STORAGE_IN_USE: busy" shows failure and hint together, while any other failure shows
    // its text alone. Rewording the failure without the code would drop the hint.
    hint_->setVisible(failure && failure->contains(QStringLiteral("QUANT_STORAGE_IN_USE")));
    reconnect_->setText(fullDesktopText(installing ? QStringLiteral("正在连接…") : QStringLiteral("重新连接")));
    // Disabled during an installation so that a second click cannot start another install() beside
    // it.
    reconnect_->setEnabled(!installing);
}

} // namespace tavrin
