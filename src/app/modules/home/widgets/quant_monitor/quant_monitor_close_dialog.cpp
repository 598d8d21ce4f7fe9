/*
 * Shows the form that closes a position and runs the request behind it. Confirming starts
 * submit(), which checks the quantity, awaits closePosition() and records the outcome in
 * submitting_, submitted_ and error_. render() derives the visible and enabled state of the
 * controls from those three and from whether the positions still report the order as closing, so
 * each change of state is followed by a render(). showQuantMonitorCloseDialog() puts the form into
 * a frame and waits for the dialog to end.
 */
#include "app/modules/home/widgets/quant_monitor/quant_monitor_close_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/dialogs/asset_position_dialog_route.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_position_rows.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_style.h"
#include "app/quant/presentation/live/quant_monitor_account.h"
#include "app/quant/presentation/live/quant_monitor_positions.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "theme/desktop_role_colors.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QLabel *line(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Keeps a reference to the positions, which must outlive the dialog, and its own copy of the
// order, so the held quantity shown and checked here stays the one the dialog was opened with.
QuantMonitorCloseDialog::QuantMonitorCloseDialog(QuantMonitorPositions &positions, OrderItemDTO order, QWidget *parent)
    : QWidget(parent), positions_(positions), order_(std::move(order))
{
    setObjectName(QStringLiteral("quant-monitor-close-dialog"));
    // An order without an id gets a default OrderId, which is then the key for the closing()
    // queries.
    orderId_ = order_.orderId.value_or(OrderId());
    accountName_ = positions_.monitor().selectedLabel().value_or(QStringLiteral("—"));
    coin_ = accountName_;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const QColor text = FullDesktopPalette::text(this);
    const QColor muted = FullDesktopPalette::muted(this);
    auto *identity = line(this);
    identity->setText(accountName_ + QStringLiteral(" · ") + coin_ + QStringLiteral(" · ") +
                      (order_.ticker && !order_.ticker->isEmpty() ? *order_.ticker : QStringLiteral("—")));
    identity->setStyleSheet(QStringLiteral("color: %1; font-size: 12px; font-weight: 600;").arg(monitorCss(text)));
    column->addWidget(identity);
    auto *closable = line(this);
    closable->setText(fullDesktopText(QStringLiteral("可平")) + QLatin1Char(' ') +
                      QuantMonitorPositionRows::number(order_.qty ? std::optional<Decimal>(order_.qty->decimal()) : std::nullopt));
    closable->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(monitorCss(muted)));
    column->addWidget(closable);
    quantityLabel_ = line(this);
    quantityLabel_->setText(fullDesktopText(QStringLiteral("平仓数量")));
    quantityLabel_->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(monitorCss(muted)));
    column->addWidget(quantityLabel_);
    quantity_ = new QLineEdit(this);
    quantity_->setObjectName(QStringLiteral("quant-monitor-close-quantity"));
    // The whole held quantity is proposed; without one the field starts empty.
    quantity_->setText(order_.qty ? order_.qty->toString() : QString());
    // Decimal digits with thousands separators; no sign.
    quantity_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*\\.?[0-9]*")), quantity_));
    column->addWidget(quantity_);
    status_ = line(this);
    status_->setObjectName(QStringLiteral("quant-monitor-close-status"));
    status_->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(monitorCss(FullDesktopPalette::blue(this))));
    column->addWidget(status_);
    failure_ = line(this);
    failure_->setObjectName(QStringLiteral("quant-monitor-close-error"));
    failure_->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(monitorCss(QColor::fromRgba(FullDesktopPalette::roles(this).loss))));
    column->addWidget(failure_);

    dismiss_ = new QPushButton(this);
    dismiss_->setObjectName(QStringLiteral("quant-monitor-close-dismiss"));
    dismiss_->setFlat(true);
    // Dismissal goes through the frame, which is not known until bindFrame(); before that a click
    // does nothing.
    connect(dismiss_, &QPushButton::clicked, this, [this] {
        if (frame_)
            frame_->pressDismiss();
    });
    confirm_ = new QPushButton(this);
    confirm_->setObjectName(QStringLiteral("quant-monitor-confirm-close"));
    confirm_->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 4px;"
                                           " padding: 0 14px; min-height: 30px; font-weight: 600; }")
                                .arg(monitorCss(QColor::fromRgba(FullDesktopDialogFrame::confirmGreenText)),
                                     monitorCss(QColor::fromRgba(FullDesktopDialogFrame::confirmGreen))));
    connect(confirm_, &QPushButton::clicked, this, [this] { startDetached(submit(), QStringLiteral("a position's close")); });
    // A change in the positions renders again, which lets the status move from submitted to
    // confirmed after submit() has finished.
    watch_ = positions_.subscribe([this] { render(); });
    render();
}

// The frame is built around this widget and so arrives after construction. Rendering again applies
// the current state to the frame's close button.
void QuantMonitorCloseDialog::bindFrame(FullDesktopDialogFrame *frame)
{
    frame_ = frame;
    render();
}

// Runs one close request at a time. A click during a request, or after one was submitted, returns
// at once; a request that failed outright leaves both flags false and can be retried.
QCoro::Task<void> QuantMonitorCloseDialog::submit()
{
    if (submitting_ || submitted_)
        co_return;
    const std::optional<Decimal> held = order_.qty ? std::optional<Decimal>(order_.qty->decimal()) : std::nullopt;
    // The validator limits only the characters: an empty field, a lone point or "1,,2" all pass
    // it. closeQuantity() decides, and without a result the error is shown and nothing is sent.
    const std::optional<Decimal> quantity = QuantMonitorPositionRows::closeQuantity(quantity_->text(), held);
    if (!quantity) {
        error_ = QString::fromUtf8(QuantMonitorPositionRows::quantityError);
        render();
        co_return;
    }
    // The widget can be destroyed while the request is awaited, so a guarded pointer is taken
    // before the first suspension.
    const QPointer<QuantMonitorCloseDialog> self(this);
    // Set before the await, so a second click finds the flag and the controls are already
    // disabled.
    submitting_ = true;
    error_.reset();
    render();
    // These locals live in the coroutine's frame and do not depend on the widget's members.
    QuantMonitorPositions &positions = positions_;
    const OrderId orderId = orderId_;
    std::optional<QString> failure;
    try {
        QCoro::Task<void> closing = positions.closePosition(order_, *quantity);
        co_await std::move(closing);
    } catch (const std::exception &error) {
        failure = exceptionText(error);
    }
    // No member may be touched before this check; the request's outcome is dropped if the dialog
    // is gone.
    if (!self)
        co_return;
    if (failure) {
        // A failure does not prove that nothing was sent. If the positions still report the order
        // as closing, it counts as submitted with an open outcome, and the form is hidden against
        // a second order. Otherwise the failure's text is shown and the form stays for another
        // try.
        submitted_ = positions.closing(orderId);
        error_ = submitted_ ? QString::fromUtf8(QuantMonitorPositionRows::openOutcome) : *failure;
    } else {
        submitted_ = true;
    }
    submitting_ = false;
    render();
}

// Can run at any time, also before a frame is bound. Texts are translated here from their source
// form, error_ included.
void QuantMonitorCloseDialog::render()
{
    quantityLabel_->setVisible(!submitted_);
    quantity_->setVisible(!submitted_);
    quantity_->setEnabled(!submitting_);
    const bool closing = positions_.closing(orderId_);
    // An error takes the place of the status line, so after an open outcome only the error line is
    // visible.
    status_->setVisible(submitted_ && !error_);
    // Once submitted, an order no longer closing reads as confirmed; before that the text is set
    // but hidden.
    status_->setText(fullDesktopText(closing ? QStringLiteral("平仓请求已提交，等待成交确认") : QStringLiteral("平仓已确认")));
    failure_->setVisible(error_.has_value());
    failure_->setText(error_ ? fullDesktopText(*error_) : QString());
    dismiss_->setText(fullDesktopText(submitted_ ? QStringLiteral("关闭") : QStringLiteral("取消")));
    dismiss_->setEnabled(!submitting_);
    confirm_->setVisible(!submitted_);
    confirm_->setEnabled(!submitting_);
    confirm_->setText(submitting_ ? QStringLiteral("…") : fullDesktopText(QStringLiteral("确认平仓")));
    if (frame_ && frame_->closeButton())
        frame_->closeButton()->setEnabled(!submitting_);
}

QCoro::Task<void> showQuantMonitorCloseDialog(QWidget *context, QuantMonitorPositions &positions, OrderItemDTO order)
{
    auto *body = new QuantMonitorCloseDialog(positions, std::move(order));
    const auto dialog = FullDesktopDialog<bool>::withActions(QStringLiteral("平仓"), body,
                                                             {body->dismissButton(), body->confirmButton()},
                                                             {.key = QStringLiteral("quant-monitor-close-frame"), .maxWidth = 420});
    FullDesktopDialogFrame *frame = dialog.buildFrame();
    body->bindFrame(frame);
    const QPointer<QuantMonitorCloseDialog> guarded(body);
    // The predicate answers true when the body is gone or no request is running, in step with the
    // buttons that render() disables while submitting.
    auto *route = new AssetPositionDialogRoute(context, frame, [guarded] { return !guarded || !guarded->submitting(); });
    // The result is taken before the route is presented and awaited on its own, so the route
    // pointer is not used once the dialog has ended.
    const RouteResult ended = route->result();
    route->present();
    body->quantity()->setFocus(Qt::PopupFocusReason);
    co_await ended;
}

} // namespace tavrin
