#pragma once

#include "app/dataSdk/enums/coin_type_enum.h"
#include "app/dataSdk/enums/market_type_enum.h"
#include "app/dataSdk/enums/order_follow_side_type_enum.h"
#include "app/dataSdk/enums/order_follow_type_enum.h"
#include "app/dataSdk/enums/wallet_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/ids/pilot_id.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// One stored copy setting (the settings tab of the followed-pilots page).
struct FollowOrderListItemVO {
    // the setting's id, sent to cancel it
    std::optional<QString> id{};
    std::optional<PilotId> pilotId{};
    std::optional<QString> pilotName{};
    std::optional<QString> pilotAvatarUrl{};
    std::optional<Decimal> totalProfit{};
    std::optional<Decimal> profitShareRate{};
    std::optional<WireEnum<WalletTypeEnum>> walletType{};
    // 0 fixed amount, 1 percentage
    std::optional<WireEnum<OrderFollowTypeEnum>> type{};
    std::optional<Decimal> amount{};
    // a decimal here, unlike the whole number that is submitted
    std::optional<Decimal> qtyRate{};
    std::optional<Decimal> marginRate{};
    std::optional<WireEnum<MarketTypeEnum>> marketType{};
    std::optional<WireEnum<CoinTypeEnum>> coinType{};
    std::optional<WireEnum<OrderFollowSideTypeEnum>> orderSide{};
    std::optional<qint64> status{};
    std::optional<QDateTime> gmtStart{};
    std::optional<QDateTime> gmtEnd{};
    std::optional<QDateTime> gmtCreate{};

    static FollowOrderListItemVO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
