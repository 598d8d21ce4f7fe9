#pragma once

#include <QStringView>

namespace tavrin {

// The decimal texts of the contract's semantic rules, read the way the
// contract defines them: a text is split at its point, the fraction length
// is the length after the point when there is exactly one point and 0
// otherwise, and texts are compared as integers (the digits joined) scaled
// to the larger fraction length. 10.50 therefore equals 10.5.
class QuantContractDecimal {
public:
    // Negative, zero or positive as a is below, equal to or above b.
    // Throws FormatException for a text that is no such number.
    static int compare(QStringView a, QStringView b);
    // Whether a - b equals c exactly.
    static bool differenceEquals(QStringView a, QStringView b, QStringView c);
    // Whether the text lies in the decimal128 domain of QuantDecimal: at
    // most 34 digits once the first "-" and leading zeros are dropped, and
    // an adjusted exponent (digits - 1 - fraction length) within +-6144.
    // The sign is not checked.
    static bool inDecimal128Domain(QStringView text);
};

} // namespace tavrin
