#pragma once

#include "app/utils/decimal/decimal.h"

#include <QString>

#include <optional>

namespace tavrin {

// Grouped money with two decimals, rounded half away from zero
// (1234567.005 -> "1,234,567.01"); "—" (U+2014) for an absent value. With
// `isSigned`, a value above zero gets a leading "+".
QString formatFinancialMoney(const std::optional<Decimal> &amount, bool isSigned = false);

} // namespace tavrin
