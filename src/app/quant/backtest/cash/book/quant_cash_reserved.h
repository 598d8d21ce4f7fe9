#pragma once

#include "app/quant/backtest/cash/book/quant_cash_order.h"
#include "app/quant/backtest/cash/protection/quant_cash_protection_group.h"
#include "app/quant/backtest/quant_decimal.h"

#include <vector>

namespace tavrin {

// What a book's live orders reserve: cash for buys, quantity for sells,
// and under protection the quantity of the active groups (liveGroups: the
// indices of every group that may be active).
struct QuantCashReserved {
    QuantDecimal cash;
    QuantDecimal quantity;

    static QuantCashReserved of(const std::vector<QuantCashOrder> &liveOrders,
                                const QuantCashGroups &groups, const std::vector<qsizetype> &liveGroups,
                                bool protection);
};

} // namespace tavrin
