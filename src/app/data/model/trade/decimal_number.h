#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

namespace tavrin {

// A decimal written as a JSON number with its exact text (2, 0.5, -12.25):
// for keys whose written form is a number, never passing through double.
JsonValue decimalNumber(const Decimal &value);

} // namespace tavrin
