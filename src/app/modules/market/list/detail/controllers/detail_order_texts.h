#pragma once

#include "app/utils/decimal/decimal.h"

#include <QString>

namespace tavrin {

// The decimal that the double's shortest text names (0.1 gives 0.1, not the
// double's binary expansion). Throws ArgumentError for NaN and the
// infinities.
Decimal decimalOfShortestText(double value);

// A fee rounded up to the cent, with exactly two decimals: the card must
// never show less than will be charged (1.231 gives "1.24", 1.23 stays).
QString feeAmountText(const Decimal &fee);

} // namespace tavrin
