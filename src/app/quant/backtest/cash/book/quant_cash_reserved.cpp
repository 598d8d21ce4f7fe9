/*
 * Adds up what live orders and, under protection, live groups hold back; with neither, both sums
 * keep QuantDecimal's default. Each index in liveGroups is a position in this same groups list, so
 * the two must match.
 */
#include "app/quant/backtest/cash/book/quant_cash_reserved.h"

namespace tavrin {

QuantCashReserved QuantCashReserved::of(const std::vector<QuantCashOrder> &liveOrders,
                                        const QuantCashGroups &groups, const std::vector<qsizetype> &liveGroups,
                                        bool protection)
{
    QuantCashReserved sum;
    for (const QuantCashOrder &order : liveOrders) {
        sum.cash = sum.cash + order.reservedCash();
        sum.quantity = sum.quantity + order.reservedQuantity();
    }
    if (protection) {
        for (const qsizetype index : liveGroups)
            sum.quantity = sum.quantity + groups.at(index).quantity();
    }
    return sum;
}

} // namespace tavrin
