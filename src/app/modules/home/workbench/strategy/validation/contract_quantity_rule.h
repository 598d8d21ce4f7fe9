#pragma once

#include <QStringView>

namespace tavrin {

// The whole contract quantity rule that the node checks share with the
// quant engine client: digits, optionally a point followed by zeros only,
// and a whole number above zero. No sign, no white space, no exponent.
class ContractQuantityRule {
public:
    // Never fails; false for any text outside the rule.
    static bool isPositiveContractQuantity(QStringView text);
};

} // namespace tavrin
