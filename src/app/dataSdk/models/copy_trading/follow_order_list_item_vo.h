#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// One stored copy setting (the settings tab of the followed-pilots page).
struct FollowOrderListItemVO {
    // the setting's id, sent to cancel it
    std::optional<QString> id{};
    std::optional<QString> pilotId{};
    std::optional<QString> pilotName{};
    std::optional<QString> pilotAvatarUrl{};
    std::optional<Decimal> totalProfit{};
    std::optional<Decimal> profitShareRate{};
    // a WalletTypeEnum code
    std::optional<qint64> walletType{};
    // an OrderFollowTypeEnum code: 0 fixed amount, 1 percentage
    std::optional<qint64> type{};
    std::optional<Decimal> amount{};
    // a decimal here, unlike the whole number that is submitted
    std::optional<Decimal> qtyRate{};
    std::optional<Decimal> marginRate{};
    // a MarketTypeEnum code
    std::optional<qint64> marketType{};
    // a CoinTypeEnum code
    std::optional<qint64> coinType{};
    // an OrderFollowSideTypeEnum code
    std::optional<qint64> orderSide{};
    std::optional<qint64> status{};
    std::optional<QDateTime> gmtStart{};
    std::optional<QDateTime> gmtEnd{};
    std::optional<QDateTime> gmtCreate{};

    static FollowOrderListItemVO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
