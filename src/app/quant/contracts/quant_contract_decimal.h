#pragma once

#include <QStringView>

#include <optional>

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

    // A text scanned once for several comparisons: its digits joined as a
    // 128-bit integer with the sign, and its fraction length.
    struct Scan {
        __int128 integer = 0;
        int fraction = 0;
        int digits = 0; // without leading zeros
    };
    // Nothing for a text that is no decimal text or has more than 36
    // digits (the text functions then decide).
    static std::optional<Scan> scan(QStringView text);
    // Nothing when a scaled value would not fit (compare the texts then).
    static std::optional<int> compare(const Scan &a, const Scan &b);

    // The same on arbitrary-size integers for every text. compare() and
    // differenceEquals() scan the texts into 128-bit integers and come
    // here only when a scaled value does not fit.
    static int compareWide(QStringView a, QStringView b);
    static bool differenceEqualsWide(QStringView a, QStringView b, QStringView c);
    // Whether the text lies in the decimal128 domain of QuantDecimal: at
    // most 34 digits once the first "-" and leading zeros are dropped, and
    // an adjusted exponent (digits - 1 - fraction length) within +-6144.
    // The sign is not checked.
    static bool inDecimal128Domain(QStringView text);

    // How a text reads against the contract's decimal pattern
    // "^-?(0|[1-9][0-9]*)(\\.[0-9]+)?$" (without the "-?" when minus is
    // false) and then against the decimal128 domain, in one pass: the
    // answers of the pattern and of inDecimal128Domain, in that order.
    enum class PlainText : quint8 { NoMatch, OutOfDomain, Valid };
    static PlainText readPlain(QStringView text, bool minus);
};

} // namespace tavrin
