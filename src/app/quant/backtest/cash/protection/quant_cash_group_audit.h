#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

class QuantCashConfig;
class QuantCashFills;
class QuantSchemaValidator;

// The protection-group part of the state audit: each group belongs to its
// filled entry, holds the prices that the entry's protection gives at its
// fill price, owns its legs (and no leg belongs to two groups or to none),
// reserves for them, and has at most one filled leg. Broken invariants
// throw StateError. A group record that is the very one of the last
// audit's groups (auditedGroups) keeps the contract check of its id.
class QuantCashGroupAudit {
public:
    static void checkGroups(const JsonArray &groups, const JsonArray &orders, const QuantCashFills &fills,
                            const QuantCashConfig &rules, const QuantSchemaValidator &validator, bool bookOpen,
                            const JsonArray *auditedGroups = nullptr);
};

} // namespace tavrin
