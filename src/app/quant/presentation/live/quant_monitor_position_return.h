#pragma once

#include "app/utils/decimal/decimal.h"

#include <optional>

namespace tavrin {

// A position's return in percent: profit × 100 / cost, cut toward zero at
// 12 places when the quotient does not end; none without both values or
// for a cost not above zero.
std::optional<Decimal> quantMonitorPositionReturn(const std::optional<Decimal> &profit,
                                                  const std::optional<Decimal> &cost);

} // namespace tavrin
