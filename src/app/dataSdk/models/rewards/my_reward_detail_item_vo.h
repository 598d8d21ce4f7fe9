#pragma once

#include "app/dataSdk/enums/wallet_record_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/dataSdk/models/rewards/money_vo.h"
#include "app/utils/ids/reward_id.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"
#include "app/utils/money/order_id.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// One reward record of the rewards page.
struct MyRewardDetailItemVO {
    std::optional<RewardId> id{};
    // 1 commission from an invited user, 2 profit share from a follower
    qint64 rewardType = 0;
    // the matching wallet record
    WireEnum<WalletRecordTypeEnum> walletRecordType{WalletRecordTypeEnum::withdrawalConfirm};
    MoneyVO rewardAmount{};
    // the user the reward comes from
    std::optional<UserId> sourceUserId{};
    std::optional<QString> sourceUserName{};
    std::optional<QString> sourceUserAvatar{};
    std::optional<OrderId> orderId{};
    std::optional<QString> tickerName{};
    QDateTime gmtCreate{};

    JsonObject toJson() const;
};

} // namespace tavrin
