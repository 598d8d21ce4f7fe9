#pragma once

#include "app/dataSdk/models/money/coin_keys.h"
#include "app/utils/money/money.h"

#include <optional>

namespace tavrin {

// The coin of a holding or history row built from an order item: USD when
// the item's coin code is usd, USDT otherwise. The rows say it as an
// "is USD" flag (coin type 0), so a code the terminal does not know counts
// as USDT there, as that flag does.
Coin orderRowCoin(bool isUsd);

// An order item's amount as such a row holds it: the figure in the row's
// coin, zero when the item has none.
Money orderRowAmount(const std::optional<Money> &amount, const Coin &rowCoin);

// The key a row's coin is written under.
inline constexpr UsdFlagKey kOrderRowCoin{u"isUsd"};

} // namespace tavrin
