#pragma once

#include "app/dataSdk/enums/wallet_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"
#include "app/utils/money/money.h"

#include <QString>

#include <optional>

namespace tavrin {

// The content of an order frame that reports the floating profit of the
// user's wallets. Every field may be absent.
struct WalletFloatDTO {
    std::optional<UserId> userId;
    std::optional<WireEnum<WalletTypeEnum>> walletType;
    std::optional<Money> floatProfit;    // of the USDT wallet, in USDT
    std::optional<Money> usdFloatProfit; // of the USD wallet, in USD

    static WalletFloatDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
