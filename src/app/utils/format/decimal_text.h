#pragma once

#include "app/utils/decimal/decimal.h"

#include <QString>
#include <QStringView>

namespace tavrin {

// Rounding, truncation and division of exact decimals, and the digit
// grouping of the money texts. Nothing here passes through floating point,
// except the two conversions that say so.

// The value rounded half away from zero at `decimals` places and written
// with exactly that many decimals (2.345 -> "2.35", -2.345 -> "-2.35");
// a value that rounds to zero carries no minus sign.
QString decimalFixedText(const Decimal &value, int decimals);

// The value rounded half away from zero at `decimals` places: the value of
// decimalFixedText's text (2.345 at 2 -> 2.35, 1.5 at 0 -> 2).
Decimal decimalRounded(const Decimal &value, int decimals);

// The value cut toward zero at `decimals` places (-1.239 at 2 -> -1.23).
Decimal decimalTruncated(const Decimal &value, int decimals);

// The exact quotient when it terminates, else the quotient cut toward zero
// at `decimals` places. Throws ArgumentError for a zero divisor.
Decimal decimalQuotient(const Decimal &dividend, const Decimal &divisor, int decimals);

Decimal decimalAbs(const Decimal &value);

// The nearest double of the value.
double decimalToDouble(const Decimal &value);

// The exact binary value of a double rounded half away from zero at
// `decimals` places, written like decimalFixedText (999.5 at 0 -> "1000");
// "NaN", "Infinity" or "-Infinity" for the values without digits.
QString doubleFixedText(double value, int decimals);

// Groups the integer digits of a plain number text by thousands with ",";
// a leading "-" and the fraction stay as they are
// ("-1234567.50" -> "-1,234,567.50").
QString groupThousands(QStringView plainText);

} // namespace tavrin
