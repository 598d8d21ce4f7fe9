#pragma once

#include "app/dataSdk/enums/coin_type_enum.h"
#include "app/dataSdk/enums/wallet_record_type_enum.h"
#include "app/dataSdk/enums/wallet_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"
#include "app/utils/model/utc_str_to_local.h"
#include "app/utils/money/money.h"
#include "app/utils/money/order_id.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// One wallet record, a ledger entry.
struct TransferRecordItemVO {
    std::optional<QString> id{};
    std::optional<Money> amount{}; // in the coin of coinType
    std::optional<WireEnum<WalletRecordTypeEnum>> type{};
    std::optional<WireEnum<WalletTypeEnum>> walletType{};
    std::optional<WireEnum<CoinTypeEnum>> coinType{};
    std::optional<UserId> sourceUserId{}; // the user from whom the entry comes
    std::optional<QString> sourceUserName{};
    std::optional<QString> sourceUserAvatar{};
    std::optional<QString> tickerName{}; // the product's name
    std::optional<OrderId> orderId{};
    std::optional<QDateTime> gmtCreate{};

    static TransferRecordItemVO fromJson(const JsonObject &json, const NowSource &now = {});
    JsonObject toJson() const;
};

} // namespace tavrin
