#pragma once

#include "app/utils/json/json_value.h"

#include <QStringView>

namespace tavrin {

// The semantic rules that the quant contracts attach to well-known
// definition names (decimal domain, calendar timestamps, cash reservation,
// order, protection and bar invariants). The checks of a rule run in a fixed
// order and the first failure throws QuantContractViolation. "RunEvent",
// which needs the schema document, is the validator's own.
enum class QuantContractRule : quint8 {
    None,
    Decimal,
    Timestamp,
    Account,
    Position,
    Strategy,
    Instrument,
    Dataset,
    ProtectionGroup,
    OrderState,
    ExitProtected,
    Order,
    Protection,
    Bar,
};

class QuantContractRules {
public:
    // Applies the rule of the name, if it has one.
    static void apply(QStringView name, const JsonValue &value);
    // The rule of a name (None for a name without one), looked up once.
    static QuantContractRule ruleFor(QStringView name);
    static void apply(QuantContractRule rule, const JsonValue &value);

    // The "Decimal" rule, also applied to strings whose pattern has the
    // decimal fragment.
    static void checkDecimal(const JsonValue &value);
};

} // namespace tavrin
