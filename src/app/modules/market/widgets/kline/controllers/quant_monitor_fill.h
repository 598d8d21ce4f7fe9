#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/money/order_id.h"

#include <QString>

namespace tavrin {

// One fill of the signed-in account's order.
struct QuantMonitorFill {
    // The order id, ":" and "open" or "close".
    QString id;
    OrderId orderId;
    // Epoch milliseconds.
    qint64 time = 0;
    Decimal price;
    Decimal quantity;
    bool isBuy = true;

    friend bool operator==(const QuantMonitorFill &, const QuantMonitorFill &) = default;
};

} // namespace tavrin
