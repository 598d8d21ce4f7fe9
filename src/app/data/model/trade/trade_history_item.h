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

// A row of the trade history page, built from one order item. Quantities
// are exact decimals, so fractional positions keep their size.
struct TradeHistoryItem {
    OrderId id{};     // order id
    QString market{}; // display label of the market type, "" when unknown
    QString ticker{};
    QString icon{};     // ticker logo
    QString fullName{}; // ticker name
    qint64 marginRatio = 0; // leverage, a whole number
    bool isCreate = true;
    bool isBuy = false; // order side 1
    bool isUsd = false; // coin type 0: the amounts are in USD, else in USDT
    Quantity quantity{};   // the closed quantity
    Quantity qty{};        // order quantity; not written
    Quantity closeQty{};   // closed quantity; not written
    Price openPrice{};
    Price closePrice{};
    Money amount{}; // total amount
    Money lossProfit{};
    QDateTime openTime{};
    QDateTime closeTime{};
    QString brokerName{};  // always ""
    QString accountType{}; // always ""
    Money fee{};
    Decimal interestRatio{};
    Money margin{};
    // Not written.
    Price stopLose{};   // stop-loss price
    Price stopProfit{}; // take-profit price
    std::optional<bool> hasFollow{}; // the order copies a pilot
    std::optional<QString> followNickname{};
    std::optional<QString> followAvatar{};
    std::optional<Money> closeFee{};

    // The quantity as a JSON number, the times as ISO-8601 local text.
    JsonObject toJson() const;

    friend bool operator==(const TradeHistoryItem &, const TradeHistoryItem &) = default;
};

} // namespace tavrin
