#include "app/modules/home/workbench/strategy/validation/contract_quantity_rule.h"

#include "app/quant/ziv/is_positive_contract_quantity.h"

namespace tavrin {

bool ContractQuantityRule::isPositiveContractQuantity(QStringView text)
{
    // The engine client's rule is the one rule: the node checks ask it.
    return tavrin::isPositiveContractQuantity(text);
}

} // namespace tavrin
