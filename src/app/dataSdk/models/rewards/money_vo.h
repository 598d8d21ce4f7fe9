#pragma once

#include "app/dataSdk/enums/coin_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

namespace tavrin {

// An amount with its currency.
struct MoneyVO {
    Decimal amount{};
    WireEnum<CoinTypeEnum> coinType{CoinTypeEnum::usd};

    JsonObject toJson() const;
};

} // namespace tavrin
