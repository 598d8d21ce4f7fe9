#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

namespace tavrin {

// An amount with its currency.
struct MoneyVO {
    Decimal amount{};
    // a CoinTypeEnum code
    qint64 coinType = 0;

    JsonObject toJson() const;
};

} // namespace tavrin
