#pragma once

#include "app/dataSdk/enums/coin_type_enum.h"
#include "app/dataSdk/enums/market_type_enum.h"
#include "app/dataSdk/enums/order_follow_side_type_enum.h"
#include "app/dataSdk/enums/order_follow_type_enum.h"
#include "app/dataSdk/enums/wallet_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/ids/user_id.h"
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
    std::optional<UserId> targetId{};
    WireEnum<MarketTypeEnum> marketType{MarketTypeEnum::forex};
    WireEnum<CoinTypeEnum> coinType{CoinTypeEnum::usd};
    // the pilot's direction or the reverse
    WireEnum<OrderFollowSideTypeEnum> orderSide{OrderFollowSideTypeEnum::linear};
    // a fixed amount or a percentage
    WireEnum<OrderFollowTypeEnum> type{OrderFollowTypeEnum::fixed};
    WireEnum<WalletTypeEnum> walletType{WalletTypeEnum::spot};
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
