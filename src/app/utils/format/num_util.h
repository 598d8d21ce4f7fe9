#pragma once

#include "app/utils/decimal/decimal.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace tavrin {

// The quotient of two decimal texts: exact when it terminates, else cut
// toward zero at ten decimals; zero for a zero divisor. Throws
// FormatException when a text is not a decimal number.
Decimal divDecStr(QStringView dividend, QStringView divisor);

// The magnitude as a compact count through binary floating point:
// "1.2K+", "2.0M+", "1.5B+" (one decimal), below 1,000 no decimals;
// "0" for an absent value. The unit is chosen before the rounding
// (999,950 -> "1000.0K+").
QString formatDecimalShort(const std::optional<Decimal> &value);

// Ten times the place value of the last fraction digit of the plain text:
// 10 for an integer, 1 for 1.5, 0.1 for 0.25.
Decimal minUnit(const Decimal &value);

} // namespace tavrin
