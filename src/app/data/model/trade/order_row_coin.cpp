#include "app/data/model/trade/order_row_coin.h"

namespace tavrin {

Coin orderRowCoin(bool isUsd)
{
    return isUsd ? Coin::usd() : Coin::usdt();
}

Money orderRowAmount(const std::optional<Money> &amount, const Coin &rowCoin)
{
    return Money(amount ? amount->amount() : Decimal(), rowCoin);
}

} // namespace tavrin
