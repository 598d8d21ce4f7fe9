#pragma once

#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/dataSdk/models/order/order_update_dto.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/position_prompts.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_services.h"
#include "app/utils/decimal/decimal.h"
#include "app/widgets/order_follow/controllers/order_result_follow.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace tavrin {

class PositionsPanelState;
struct OrderCloseSuccessDTO;
struct OrderReducedDTO;

// The row actions of the positions panel: closing all or part of a
// position (accepted over HTTP, confirmed by the order socket's close or
// reduce frame, failed after 5 s or on any create time-out), editing one
// or both stops, cancelling a pending order, and their messages. One
// request per order at a time (the panel's busy ids) and one unconfirmed
// close per panel. Rows are read again by index when an action runs. A
// confirmed close reports the fill the server booked (its close price and
// realised profit), looked up in the trade history, not the position's
// floating profit of the last load.
class PositionActions {
public:
    static constexpr auto closeConfirmTimeout = std::chrono::seconds(5);

    PositionActions(PositionsPanelState &state, PositionPrompts prompts);

    QCoro::Task<> closePosition(qsizetype index);
    QCoro::Task<> editPositionStop(qsizetype index, bool takeProfit);
    QCoro::Task<> editPositionStops(qsizetype index);
    QCoro::Task<> cancelLimitOrder(qsizetype index);

    // True when the frame settles this panel's own pending close; a close
    // of another face's is not this panel's to answer.
    bool onCloseSuccess(const OrderCloseSuccessDTO &closed);
    bool onReducedSuccess(const OrderReducedDTO &reduced);
    void onCloseTimeout(const std::optional<QString> &reason);

    const std::optional<OrderItemDTO> &pendingClose() const { return pendingClose_; }
    const std::optional<Decimal> &pendingCloseQty() const { return pendingCloseQty_; }
    // A confirmed close whose fill is being looked up.
    bool resolvingClose() const { return resolvingClose_; }
    bool watchdogRunning() const { return closeFollow_.watchdogRunning(); }

    // Cancels the watchdog and closes the result dialog.
    void dispose();

private:
    std::optional<OrderItemDTO> rowAt(qsizetype index) const;
    // The row at index for a stop edit; none (with the message) without an id.
    std::optional<OrderItemDTO> editableRow(qsizetype index);
    PositionResultDialog &resultDialog();
    // Clears the pending close and shows the success of its fill.
    void confirmClose(const OrderItemDTO &row, const Decimal &qty);
    QCoro::Task<> showCloseResult(OrderItemDTO row, Decimal qty);
    // The newest fill of the position in the trade history; none when the
    // history cannot be read or holds none.
    QCoro::Task<std::optional<OrderItemDTO>> closedFill(const OrderItemDTO &row);
    void clearPendingClose();
    void showPositionMessage(const QString &message, bool success = false);
    // Marks the order busy with a repaint; false when it already was.
    bool markBusy(const OrderId &orderId);
    void unmarkBusy(const OrderId &orderId);
    // The answer of an order request; none when the panel went or the
    // request failed (then onFailure runs and the failure text shows).
    QCoro::Task<std::optional<PositionsPanelServices::Accepted>> request(QCoro::Task<PositionsPanelServices::Accepted> sending,
                                                                         std::function<void()> onFailure = {});
    QCoro::Task<> sendStops(OrderId orderId, OrderUpdateDTO change, QString successMessage);

    PositionsPanelState &state_;
    PositionPrompts prompts_;
    // The close being confirmed: one at a time, failed by its watchdog.
    OrderResultFollow closeFollow_;
    std::optional<OrderItemDTO> pendingClose_;
    std::optional<Decimal> pendingCloseQty_;
    bool resolvingClose_ = false;
};

} // namespace tavrin
