/*
 * Decides whether one decimal text is an exact multiple of another by scaling both to integers and
 * taking a remainder, so no binary rounding enters. Both texts first go through a parser for
 * 128-bit integers; if either is refused there, or a scaled product might not fit, they are parsed
 * again and tested with GMP. A refusal by the short parser is thus no verdict: malformed text is
 * reported only by the GMP parser, which throws.
 */
#include "app/quant/market/quant_decimal_multiple.h"

#include "app/utils/errors/exceptions.h"

#include <QString>

#include <optional>

#include <gmpxx.h>

namespace tavrin {

namespace {

struct Digits {
    mpz_class integer;
    unsigned long decimals = 0;
};

Digits digitsOf(QStringView text)
{
    const qsizetype point = text.indexOf(u'.');
    Digits digits;
    QString joined = text.toString();
    if (point >= 0) {
        digits.decimals = static_cast<unsigned long>(text.size() - point - 1);
        joined.remove(point, 1);
    }
    // A second point is still in the text here and a lone point leaves it empty; set_str refuses
    // both.
    if (digits.integer.set_str(joined.toStdString(), 10) != 0)
        throw FormatException(QStringLiteral("Invalid decimal text"));
    return digits;
}

mpz_class scaled(const mpz_class &value, unsigned long decimals)
{
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, decimals);
    return value * power;
}

// Plain decimal texts (digits and at most one point) of at most 38 digits
// once scaled fit 128 bits; every price of every bar is checked, so these
// skip the big integers.
struct SmallDigits {
    unsigned __int128 integer = 0;
    int digits = 0;
    int decimals = 0;
};

constexpr int kSmallDigits = 38;
constexpr int kWordDigits = 19;

std::optional<SmallDigits> smallDigitsOf(QStringView text)
{
    SmallDigits small;
    bool point = false;
    for (const QChar c : text) {
        if (c == u'.' && !point) {
            point = true;
        } else if (c >= u'0' && c <= u'9' && small.digits < kSmallDigits) {
            small.integer = small.integer * 10 + (c.unicode() - u'0');
            ++small.digits;
            small.decimals += point ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    if (small.digits == 0)
        return std::nullopt;
    return small;
}

unsigned __int128 powerOfTen(int exponent)
{
    unsigned __int128 power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

} // namespace

bool isQuantDecimalMultiple(QStringView value, QStringView step)
{
    const std::optional<SmallDigits> smallValue = smallDigitsOf(value);
    const std::optional<SmallDigits> smallStep = smallDigitsOf(step);
    // A product has at most as many digits as its two factors allow together, so this keeps both
    // below 10^38, which 128 bits hold. For value 1.25 and step 0.05 the dividend is 125 * 100 =
    // 12500 and the divisor 5 * 100 = 500; the remainder 0 makes it a multiple.
    if (smallValue && smallStep && smallValue->digits + smallStep->decimals <= kSmallDigits
        && smallStep->digits + smallValue->decimals <= kSmallDigits) {
        const unsigned __int128 divisor = smallStep->integer * powerOfTen(smallValue->decimals);
        if (divisor == 0)
            return false;
        const unsigned __int128 dividend = smallValue->integer * powerOfTen(smallStep->decimals);
        // Below 10^19 both fit 64 bits, whose division is several times
        // quicker than the 128-bit one; prices of bars nearly always do.
        if (smallValue->digits + smallStep->decimals <= kWordDigits
            && smallStep->digits + smallValue->decimals <= kWordDigits)
            return quint64(dividend) % quint64(divisor) == 0;
        return dividend % divisor == 0;
    }
    const Digits v = digitsOf(value);
    const Digits s = digitsOf(step);
    const mpz_class divisor = scaled(s.integer, v.decimals);
    // mpz_divisible_p counts 0 as divisible by 0, so a zero step is refused first, as on the short
    // path.
    if (divisor == 0)
        return false;
    return mpz_divisible_p(scaled(v.integer, s.decimals).get_mpz_t(), divisor.get_mpz_t()) != 0;
}

} // namespace tavrin
