#pragma once

#include "app/utils/decimal/decimal.h"

#include <QString>

namespace tavrin {

// A fee rounded up to the cent, with exactly two decimals: the card must
// never show less than will be charged (1.231 gives "1.24", 1.23 stays).
QString feeAmountText(const Decimal &fee);

} // namespace tavrin
