#pragma once

#include "app/utils/money/decimal_value.h"

namespace tavrin {

// An order or position size in units of the instrument, exact (fractions
// of a coin included).
class Quantity : public DecimalValue<Quantity> {
public:
    using DecimalValue::DecimalValue;
};

} // namespace tavrin
