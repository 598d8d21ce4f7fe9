#pragma once

#include "app/utils/decimal/decimal.h"

namespace tavrin {

// The double nearest to a decimal, the same as reading its text
// (decimalToDouble), without the text for the usual prices: a decimal
// whose digits stay below 2^53 and with at most 22 decimals is one
// division of two exact doubles, which rounds correctly by itself.
double priceDouble(const Decimal &value);

} // namespace tavrin
