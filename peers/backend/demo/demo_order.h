#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One order of the demo account: an open position (market order filled at
// once), a pending limit order, or a closed trade of the history.
struct DemoOrder {
    QString orderId;
    QString ticker;
    qint64 orderType = 0; // 0 market, 1 limit
    qint64 orderSide = 1; // 0 sell, 1 buy
    Decimal qty;
    Decimal price;        // the open price, or the limit price while pending
    qint64 marginRate = 1; // the leverage multiple
    Decimal marginAmount; // price x qty / marginRate
    Decimal fee;          // the opening fee charged
    std::optional<Decimal> stopLoss;
    std::optional<Decimal> takeProfit;
    qint64 coinType = 100; // 0 usd, 100 usdt
    qint64 gmtOpen = 0;   // epoch milliseconds
    // Set once closed (history entries only).
    std::optional<qint64> gmtClose;
    std::optional<Decimal> closePrice;
    Decimal closeQty;
    Decimal closeFee;

    bool isBuy() const { return orderSide == 1; }
    // price x qty, the order's value.
    Decimal totalAmount() const { return price * qty; }

    // OrderItemDTO, with the profit to show: floating for a position,
    // realised for a closed trade, none (null) for a pending order, which
    // has made none yet.
    JsonObject toJson(const std::optional<Decimal> &profit) const;
};

} // namespace tavrin
