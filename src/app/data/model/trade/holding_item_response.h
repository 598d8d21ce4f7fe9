#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"
#include "app/utils/money/money.h"
#include "app/utils/money/order_id.h"
#include "app/utils/money/price.h"
#include "app/utils/money/quantity.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// A row of the holdings page, built from one order item. The quantity is
// an exact decimal: positions of a fraction of a unit (half a coin, a
// hundredth of a lot) are common.
struct HoldingItemResponse {
    OrderId id{};     // order id
    QString market{}; // "forex", "spot", ... "indices", or ""
    QString ticker{};
    bool isBuy = false; // order side 1
    bool isUsd = false; // coin type 0: the amounts are in USD, else in USDT
    Price price{};
    Quantity quantity{};
    Money amount{}; // total amount
    QDateTime time{}; // the order's opening time
    QString icon{};     // ticker logo
    QString fullName{}; // ticker name
    qint64 marginRatio = 0; // leverage, a whole number
    Money margin{};
    Price stopLoss{};
    Price takeProfit{};
    Money profit{};
    Money fee{};
    Decimal interestRatio{};
    // Not written.
    std::optional<bool> hasFollow{}; // the order copies a pilot
    std::optional<QString> followNickname{};
    std::optional<QString> followAvatar{};
    std::optional<qint64> pricePrecision{}; // decimal places of the ticker's prices

    // The quantity as a JSON number, the time as ISO-8601 local text.
    JsonObject toJson() const;

    friend bool operator==(const HoldingItemResponse &, const HoldingItemResponse &) = default;
};

} // namespace tavrin
