#pragma once

#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/dataSdk/models/order/order_update_dto.h"
#include "app/utils/decimal/decimal.h"

#include <QString>

#include <optional>

namespace tavrin {

// The typed close quantity without its "," separators, when it is a
// decimal above 0 and at most the position's quantity.
std::optional<Decimal> parseCloseQuantity(const QString &text, const Decimal &positionQty);

// A typed stop price: trimmed, without ","; an empty text clears the stop.
struct StopPriceInput {
    bool valid = false;
    std::optional<Decimal> price; // none: clear
};
StopPriceInput parseStopPrice(const QString &text);

// The body of a one-stop edit: the new take-profit (or stop-loss), none to
// clear it, and the row's other stop unchanged.
OrderUpdateDTO oneStopChange(const OrderItemDTO &row, bool takeProfit, const std::optional<Decimal> &price);
// The body of a two-stop edit; an empty field clears its stop.
OrderUpdateDTO bothStopsChange(const OrderId &orderId, const std::optional<Decimal> &takeProfit,
                               const std::optional<Decimal> &stopLoss);

} // namespace tavrin
