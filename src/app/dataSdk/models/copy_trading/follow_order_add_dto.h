#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// Copy settings submitted from the copy-trade page: follow a pilot's trades in
// one market, currency and wallet, in the pilot's direction or the reverse,
// by a fixed amount or a percentage of the pilot's quantity, for a period.
struct FollowOrderAddDTO {
    // set by no sender: written as null
    std::optional<JsonValue> userType{};
    // the pilot's user id
    std::optional<QString> targetId{};
    // a MarketTypeEnum code
    qint64 marketType = 0;
    // a CoinTypeEnum code
    qint64 coinType = 0;
    // an OrderFollowSideTypeEnum code: 0 the pilot's direction, 1 the reverse
    qint64 orderSide = 0;
    // an OrderFollowTypeEnum code: 0 fixed amount, 1 percentage
    qint64 type = 0;
    // a WalletTypeEnum code
    qint64 walletType = 0;
    // the pilot's profit-share rate in percent, 0 when the card has none
    Decimal sharingRate{};
    // the fixed amount; null in percentage mode
    std::optional<Decimal> amount{};
    // the whole percentage of the pilot's quantity; null in fixed mode
    std::optional<qint64> qtyRate{};
    // the margin ratio, in fixed mode only
    std::optional<qint64> marginRate{};
    // the first day of the period
    std::optional<QDateTime> gmtStart{};
    // the last day of the period
    std::optional<QDateTime> gmtEnd{};

    JsonObject toJson() const;
};

} // namespace tavrin
