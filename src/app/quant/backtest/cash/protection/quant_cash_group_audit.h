#pragma once

#include "app/quant/backtest/cash/book/quant_cash_fills.h"
#include "app/quant/backtest/cash/book/quant_cash_order_record.h"
#include "app/quant/backtest/cash/protection/quant_cash_protection_group.h"
#include "app/utils/json/json_value.h"

namespace tavrin {

class QuantCashConfig;
class QuantSchemaValidator;

// The protection-group part of the state audit: each group belongs to its
// filled entry, holds the prices that the entry's protection gives at its
// fill price, owns its legs (and no leg belongs to two groups or to none),
// reserves for them, and has at most one filled leg. Broken invariants
// throw StateError. A group that is the very record of the last audit's
// groups (auditedGroups) keeps the contract check of its id.
class QuantCashGroupAudit {
public:
    static void checkGroups(const QuantCashGroups &groups, const QuantCashOrderList &orders,
                            const QuantCashFills &fills,
                            const QuantCashConfig &rules, const QuantSchemaValidator &validator, bool bookOpen,
                            const QuantCashGroups *auditedGroups = nullptr);
};

} // namespace tavrin
