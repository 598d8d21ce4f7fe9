/*
 * Compares decimal texts and tests their differences exactly, with no floating point, and decides
 * whether a text fits the decimal128 limits. A text becomes an integer and a count of fraction
 * digits, and operands are brought to the same count before they meet. The 128-bit route is tried
 * first; when a text or a scaled value does not fit it, GMP integers repeat the work from the
 * original texts, so both routes must read a text alike.
 */
#include "app/quant/contracts/quant_contract_decimal.h"

#include "app/utils/errors/exceptions.h"

#include <gmpxx.h>

#include <algorithm>
#include <optional>
#include <string>

namespace tavrin {

namespace {

// The value is integer / 10^fraction: "-1.25" is -125 and 2.
struct ScaledText {
    mpz_class integer; // the digits joined, with the sign
    qsizetype fraction = 0;
};

ScaledText scaledText(QStringView text)
{
    ScaledText result;
    const qsizetype point = text.indexOf(u'.');
    // Fraction digits count just when there is a single point. With more, the points are dropped:
    // "1.2.3" reads as 123 with fraction 0, and scan() does the same.
    if (point >= 0 && text.indexOf(u'.', point + 1) < 0)
        result.fraction = text.size() - point - 1;
    std::string joined;
    joined.reserve(std::size_t(text.size()));
    bool digits = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'.')
            continue;
        if (c >= u'0' && c <= u'9') {
            digits = true;
        } else if (!((c == u'-' || c == u'+') && joined.empty())) {
            throw FormatException(QStringLiteral("Invalid decimal text"));
        }
        // GMP does not accept a leading plus, so a zero takes its place. It also leaves joined
        // non-empty, which makes a second sign fail. Base 10 is given explicitly below, so the
        // leading zero does not mean octal.
        joined.push_back(c == u'+' ? '0' : char(c));
    }
    if (!digits)
        throw FormatException(QStringLiteral("Invalid decimal text"));
    result.integer.set_str(joined, 10);
    return result;
}

// fraction must not be below value.fraction, or the unsigned exponent would wrap to a huge power.
// Callers pass the largest fraction of their operands: 15 with fraction 1, taken to 3, becomes
// 1500.
mpz_class scaledTo(const ScaledText &value, qsizetype fraction)
{
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(fraction - value.fraction));
    return value.integer * power;
}

using ScannedText = QuantContractDecimal::Scan;

constexpr int kFastDigits = 36; // 10^36 * 10 < 2^127

// The integer scaled by 10^by, when it stays within the fast digits.
std::optional<__int128> scaled(const ScannedText &value, int by)
{
    // Zero is the same at any scale, and answering here spares it the digit limit, which a long
    // fraction on the other side could exceed.
    if (value.integer == 0)
        return __int128(0);
    // At most 37 digits may result, and 10^37 is below 2^127. A 5-digit integer can be scaled by
    // 32 but not by 33.
    if (value.digits + by > kFastDigits + 1)
        return std::nullopt;
    __int128 result = value.integer;
    for (int k = 0; k < by; ++k)
        result *= 10;
    return result;
}

} // namespace

// The same reading as scaledText, one pass over the text: the digits
// below 10^18 in 64 bits, the rest in 128.
std::optional<QuantContractDecimal::Scan> QuantContractDecimal::scan(QStringView text)
{
    // A longer text is left to the caller's other route; the cap also keeps the fraction count
    // well within an int.
    if (text.size() > 4096)
        return std::nullopt;
    Scan result;
    qsizetype point = -1;
    int points = 0;
    bool negative = false;
    bool joined = false; // a sign or a digit taken
    bool digits = false;
    std::uint64_t low = 0;
    unsigned __int128 value = 0;
    const char16_t *units = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = units[i];
        if (unsigned(c - u'0') <= 9u) {
            digits = true;
            joined = true;
            // Leading zeros are not counted: "0.05" has one digit and fraction 2. Once a nonzero
            // digit is in, low stays nonzero, so later zeros do count.
            if (low != 0 || value != 0 || c != u'0') {
                ++result.digits;
                if (result.digits <= 18)
                    low = low * 10 + unsigned(c - u'0');
                else if (result.digits <= kFastDigits)
                    value = (result.digits == 19 ? (unsigned __int128)low : value) * 10 + unsigned(c - u'0');
                else
                    return std::nullopt;
            }
        } else if (c == u'.') {
            ++points;
            point = i;
        } else if ((c == u'-' || c == u'+') && !joined) {
            negative = c == u'-';
            joined = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    if (points == 1)
        result.fraction = int(text.size() - point - 1);
    // Up to 18 digits value was never filled, so low holds the number. At most 36 digits reach
    // this line, which makes the signed conversion and the negation fit.
    const unsigned __int128 magnitude = result.digits <= 18 ? (unsigned __int128)low : value;
    result.integer = negative ? -__int128(magnitude) : __int128(magnitude);
    return result;
}

// Gives -1, 0 or 1, or nothing when a scaled side would be too long. "1.5" against "1.25" becomes
// 150 against 125, so 1.
std::optional<int> QuantContractDecimal::compare(const Scan &x, const Scan &y)
{
    if (x.fraction == y.fraction)
        return x.integer < y.integer ? -1 : (x.integer > y.integer ? 1 : 0);
    const int fraction = std::max(x.fraction, y.fraction);
    const std::optional<__int128> p = scaled(x, fraction - x.fraction);
    const std::optional<__int128> q = scaled(y, fraction - y.fraction);
    if (!p || !q)
        return std::nullopt;
    return *p < *q ? -1 : (*p > *q ? 1 : 0);
}

int QuantContractDecimal::compare(QStringView a, QStringView b)
{
    const std::optional<Scan> x = scan(a);
    const std::optional<Scan> y = x ? scan(b) : std::nullopt;
    if (x && y) {
        if (const std::optional<int> order = compare(*x, *y))
            return *order;
    }
    // Also reached for malformed text, which scan() refuses without a reason; the wide reading
    // then throws the FormatException.
    return compareWide(a, b);
}

// Tests a - b == c by value, not by spelling: "1.5", "0.25" and "1.25" become 150 - 25 == 125, and
// trailing zeros make no difference.
bool QuantContractDecimal::differenceEquals(QStringView a, QStringView b, QStringView c)
{
    const std::optional<Scan> x = scan(a);
    const std::optional<Scan> y = x ? scan(b) : std::nullopt;
    const std::optional<Scan> z = y ? scan(c) : std::nullopt;
    if (x && y && z) {
        const int fraction = std::max({x->fraction, y->fraction, z->fraction});
        const std::optional<__int128> p = scaled(*x, fraction - x->fraction);
        const std::optional<__int128> q = scaled(*y, fraction - y->fraction);
        const std::optional<__int128> r = scaled(*z, fraction - z->fraction);
        // Each below 10^37 in magnitude: the difference cannot overflow.
        if (p && q && r)
            return *p - *q == *r;
    }
    return differenceEqualsWide(a, b, c);
}

int QuantContractDecimal::compareWide(QStringView a, QStringView b)
{
    const ScaledText x = scaledText(a);
    const ScaledText y = scaledText(b);
    const qsizetype fraction = std::max(x.fraction, y.fraction);
    // GMP promises the sign of the result, not exactly -1 or 1, so callers should test the sign
    // alone.
    return cmp(scaledTo(x, fraction), scaledTo(y, fraction));
}

bool QuantContractDecimal::differenceEqualsWide(QStringView a, QStringView b, QStringView c)
{
    const ScaledText x = scaledText(a);
    const ScaledText y = scaledText(b);
    const ScaledText z = scaledText(c);
    const qsizetype fraction = std::max({x.fraction, y.fraction, z.fraction});
    return scaledTo(x, fraction) - scaledTo(y, fraction) == scaledTo(z, fraction);
}

bool QuantContractDecimal::inDecimal128Domain(QStringView text)
{
    // The first "-" and every point are skipped; leading zeros do not
    // count; any other character counts as a digit.
    qsizetype minus = -1;
    qsizetype point = -1;
    int points = 0;
    qsizetype digits = 0;
    bool leading = true;
    const char16_t *units = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = units[i];
        if (c == u'-' && minus < 0) {
            minus = i;
            continue;
        }
        if (c == u'.') {
            if (++points == 1)
                point = i;
            continue;
        }
        if (leading && c == u'0')
            continue;
        leading = false;
        ++digits;
    }
    // A minus after the point is no digit and is taken off the fraction's length. With several
    // points the fraction counts as 0.
    const qsizetype fraction = points == 1 ? text.size() - point - 1 - (minus > point ? 1 : 0) : 0;
    // The power of ten of the leading digit: "123.45" has 5 digits and fraction 2, giving 2, and
    // "0.001" gives -3. For zero the fraction alone decides.
    const qsizetype adjusted = digits == 0 ? -fraction : digits - 1 - fraction;
    // decimal128 holds 34 digits. Trailing zeros count towards them, so a 1 followed by 34 zeros
    // is refused.
    return digits <= 34 && adjusted >= -6144 && adjusted <= 6144;
}

// Matches an optional minus (if allowed), a whole part without extra leading zeros, and an
// optional point with at least one digit, over the full text. Malformed text is NoMatch, while
// OutOfDomain means well formed but beyond the limits.
QuantContractDecimal::PlainText QuantContractDecimal::readPlain(QStringView text, bool minus)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    const auto isDigit = [units](qsizetype i) { return unsigned(units[i]) - unsigned(u'0') <= 9u; };
    qsizetype i = minus && size > 0 && units[0] == u'-' ? 1 : 0;
    const qsizetype whole = i;
    if (i == size || !isDigit(i))
        return PlainText::NoMatch;
    // A leading 0 is the whole part by itself, so in "01" the 1 stands where a point is required
    // and the text does not match.
    if (units[i++] != u'0') {
        while (i < size && isDigit(i))
            ++i;
    }
    const qsizetype wholeDigits = i - whole;
    qsizetype fraction = 0;
    if (i < size) {
        if (units[i++] != u'.')
            return PlainText::NoMatch;
        const qsizetype first = i;
        while (i < size && isDigit(i))
            ++i;
        // Refuses "1.", which has no digit after the point, and "1.5x", which has something left
        // over.
        if (i == first || i != size)
            return PlainText::NoMatch;
        fraction = size - first;
    }
    // Significant digits: a whole part "0" and the fraction's leading
    // zeros after it do not count.
    qsizetype digits = wholeDigits + fraction;
    // For "0.0050" the fraction is 4 and two zeros are skipped, leaving 2 digits and an exponent
    // of 2 - 1 - 4 = -3. For "0" nothing is left and the exponent is 0.
    if (units[whole] == u'0') {
        qsizetype k = size - fraction;
        while (k < size && units[k] == u'0')
            ++k;
        digits = size - k;
    }
    const qsizetype adjusted = digits == 0 ? -fraction : digits - 1 - fraction;
    // These limits must stay equal to those of inDecimal128Domain(), or the two would disagree
    // about the same text.
    return digits <= 34 && adjusted >= -6144 && adjusted <= 6144 ? PlainText::Valid : PlainText::OutOfDomain;
}

} // namespace tavrin
