#pragma once

#include "app/utils/errors/exceptions.h"

namespace tavrin {

// A value that breaks a quant contract (a definition of the contract schema
// or the semantic rule attached to it). Text form:
// "QuantContractViolation: <message>".
class QuantContractViolation : public TavrinException {
public:
    explicit QuantContractViolation(QString message);
    QString toString() const override;
};

} // namespace tavrin
