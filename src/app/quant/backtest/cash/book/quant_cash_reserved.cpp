#include "app/quant/backtest/cash/book/quant_cash_reserved.h"

namespace tavrin {

QuantCashReserved QuantCashReserved::of(const std::vector<QuantCashOrder> &liveOrders,
                                        const std::vector<QuantCashProtectionGroup> &liveGroups, bool protection)
{
    QuantCashReserved sum;
    for (const QuantCashOrder &order : liveOrders) {
        sum.cash = sum.cash + order.reservedCash();
        sum.quantity = sum.quantity + order.reservedQuantity();
    }
    if (protection) {
        for (const QuantCashProtectionGroup &group : liveGroups)
            sum.quantity = sum.quantity + group.quantity();
    }
    return sum;
}

} // namespace tavrin
