#pragma once

#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/utils/money/order_id.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrin {

class FullDesktopDialogFrame;
class QuantMonitorPositions;

// The body and buttons of the run monitor's close dialog ("平仓"): the
// account and product line, the closable quantity, the quantity field and,
// after a submit, the close's status or its failure. It follows the
// positions monitor, so an awaited close turns into "平仓已确认" by itself.
class QuantMonitorCloseDialog final : public QWidget {
public:
    QuantMonitorCloseDialog(QuantMonitorPositions &positions, OrderItemDTO order, QWidget *parent = nullptr);

    QPushButton *dismissButton() const { return dismiss_; }
    QPushButton *confirmButton() const { return confirm_; }
    QLineEdit *quantity() const { return quantity_; }
    void bindFrame(FullDesktopDialogFrame *frame);

    bool submitting() const noexcept { return submitting_; }
    bool submitted() const noexcept { return submitted_; }
    const std::optional<QString> &error() const noexcept { return error_; }

    // Runs the submit (also the confirm button's press).
    QCoro::Task<void> submit();

private:
    void render();

    QuantMonitorPositions &positions_;
    OrderItemDTO order_;
    OrderId orderId_;
    QString accountName_;
    QString coin_;
    bool submitting_ = false;
    bool submitted_ = false;
    std::optional<QString> error_;
    QLabel *status_ = nullptr;
    QLabel *failure_ = nullptr;
    QLabel *quantityLabel_ = nullptr;
    QLineEdit *quantity_ = nullptr;
    QPushButton *dismiss_ = nullptr;
    QPushButton *confirm_ = nullptr;
    QPointer<FullDesktopDialogFrame> frame_;
    Subscription watch_;
};

// Opens the dialog over the context's window; ends when it is closed.
QCoro::Task<void> showQuantMonitorCloseDialog(QWidget *context, QuantMonitorPositions &positions, OrderItemDTO order);

} // namespace tavrin
