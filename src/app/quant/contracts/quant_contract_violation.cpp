/*
 * Hands the message unchanged to the base class and puts the class name before it in text form.
 */
#include "app/quant/contracts/quant_contract_violation.h"

namespace tavrin {

QuantContractViolation::QuantContractViolation(QString message) : TavrinException(std::move(message)) {}

QString QuantContractViolation::toString() const
{
    return QStringLiteral("QuantContractViolation: ") + message();
}

} // namespace tavrin
