/*
 * Converts between decimal texts and integers that count units of 10^-18, so 1.5 is held as
 * 1500000000000000000. Parsing tries a 64-bit route for short plain texts and otherwise builds the
 * number from all its digits and a power of ten. Writing splits a 128-bit value into whole units
 * and fraction and drops closing zeros; larger values go through the big-number library's own
 * text. Digits beyond the scale are cut, not rounded.
 */
#include "quant_engine/arithmetic/fixed_decimal.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace tavrin {

namespace {

constexpr std::uint64_t kOne = 1000000000000000000ULL;
// Bounds the power of ten parse() must build; without it a few characters such as "1e999999999"
// would ask for a number of a billion digits.
constexpr int kMaxExponent = 1000;

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Plain texts with at most 18 digits on each side of the point: the form
// of nearly every bar value, read without any big-number parsing.
bool parseShort(QStringView digits, QStringView fraction, bool negative, mpz_class &out)
{
    // Eighteen digits stay below 10^18 and fit 64 bits, so the loops below cannot overflow. out is
    // still untouched when this refuses.
    if (digits.size() > 18 || fraction.size() > 18)
        return false;
    std::uint64_t whole = 0;
    for (QChar c : digits)
        whole = whole * 10 + (c.unicode() - u'0');
    std::uint64_t part = 0;
    for (QChar c : fraction)
        part = part * 10 + (c.unicode() - u'0');
    // Pads the fraction to 18 places: for "1.5", 5 becomes 500000000000000000, which is added to 1
    // * 10^18. An empty fraction stays 0.
    for (qsizetype i = fraction.size(); i < 18; ++i)
        part *= 10;
    mpz_set_ui(out.get_mpz_t(), whole);
    // Multiplied as a big number, since the product can reach nearly 10^36.
    mpz_mul_ui(out.get_mpz_t(), out.get_mpz_t(), kOne);
    mpz_add_ui(out.get_mpz_t(), out.get_mpz_t(), part);
    if (negative)
        mpz_neg(out.get_mpz_t(), out.get_mpz_t());
    return true;
}

// "00" to "99": two digits a step halves the divisions.
constexpr char kPairs[] = "0001020304050607080910111213141516171819"
                          "2021222324252627282930313233343536373839"
                          "4041424344454647484950515253545556575859"
                          "6061626364656667686970717273747576777879"
                          "8081828384858687888990919293949596979899";

// Writes the digits of value, exactly count of them (zeros in front), so
// that the last lands at out + count - 1.
void writeDigits(char *out, std::uint64_t value, int count)
{
    // Fills from the right: 1234 with count 5 writes "34", then "12", then a single "0" in front.
    // Digits that do not fit count are dropped, so callers must pass enough.
    while (count >= 2) {
        std::memcpy(out + count - 2, kPairs + 2 * (value % 100), 2);
        value /= 100;
        count -= 2;
    }
    if (count == 1)
        out[0] = char('0' + value % 10);
}

int digitCount(std::uint64_t value)
{
    // Starts at 1, so that 0 is written as one digit.
    int count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

// Writes the digits of value at out; gives the end.
char *writeUnsigned(char *out, std::uint64_t value)
{
    const int count = digitCount(value);
    writeDigits(out, value, count);
    return out + count;
}

// A point and the fraction digits of a value below 10^18, zeros at the
// end dropped; nothing for 0.
char *writeFraction(char *out, std::uint64_t fraction)
{
    if (fraction == 0)
        return out;
    int size = 18;
    // Relies on the zero test above, since 0 would divide evenly for ever. For 0.05 the fraction 5
    // * 10^16 shrinks to 5 while size falls to 2, and writeDigits restores the leading zero as
    // ".05".
    while (fraction % 100 == 0) {
        fraction /= 100;
        size -= 2;
    }
    if (fraction % 10 == 0) {
        fraction /= 10;
        --size;
    }
    *out = '.';
    writeDigits(out + 1, fraction, size);
    return out + size + 1;
}

// magnitude / 10^18 and magnitude % 10^18 for magnitude < 2^127.
void splitUnits(unsigned __int128 magnitude, unsigned __int128 &whole, std::uint64_t &fraction)
{
    const std::uint64_t high = static_cast<std::uint64_t>(magnitude >> 64);
    const std::uint64_t low = static_cast<std::uint64_t>(magnitude);
    // Magnitudes below 2^64, about 18.4 units, need only ordinary 64-bit division.
    if (high == 0) {
        whole = low / kOne;
        fraction = low % kOne;
        return;
    }
#if defined(__x86_64__)
    // Long division in two 64-bit steps; the second is one divq, since
    // the first remainder is below the divisor.
    const std::uint64_t wholeHigh = high / kOne;
    std::uint64_t remainder = high % kOne;
    std::uint64_t wholeLow = low;
    // The instruction divides the pair rdx:rax, here the first remainder above the low half, and
    // leaves the quotient in rax and the remainder in rdx. A quotient wider than 64 bits would
    // raise a divide error, which a remainder below the divisor rules out.
    asm("divq %[divisor]" : "+a"(wholeLow), "+d"(remainder) : [divisor] "r"(kOne));
    whole = (static_cast<unsigned __int128>(wholeHigh) << 64) | wholeLow;
    fraction = remainder;
#else
    whole = magnitude / kOne;
    fraction = static_cast<std::uint64_t>(magnitude % kOne);
#endif
}

} // namespace

const mpz_class &FixedDecimal::one()
{
    static const mpz_class value(static_cast<unsigned long>(kOne));
    return value;
}

// Takes an optional minus, digits, an optional point with digits and an optional exponent, and
// nothing around them: "+1", ".5" and "1." are refused. out is written only on success.
bool FixedDecimal::parse(QStringView text, mpz_class &out)
{
    qsizetype at = 0;
    const bool negative = at < text.size() && text[at] == u'-';
    if (negative)
        ++at;
    const qsizetype digitsStart = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    const QStringView digits = text.mid(digitsStart, at - digitsStart);
    if (digits.isEmpty())
        return false;
    QStringView fraction;
    if (at < text.size() && text[at] == u'.') {
        const qsizetype fractionStart = ++at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        fraction = text.mid(fractionStart, at - fractionStart);
        if (fraction.isEmpty())
            return false;
    }
    // Texts with an exponent or with more than 18 digits on a side go on to the general route.
    if (at == text.size() && parseShort(digits, fraction, negative, out))
        return true;
    long exponent = 0;
    if (at < text.size()) {
        if (text[at] != u'e' && text[at] != u'E')
            return false;
        ++at;
        bool exponentNegative = false;
        if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
            exponentNegative = text[at++] == u'-';
        const qsizetype exponentStart = at;
        while (at < text.size() && isDigit(text[at])) {
            exponent = exponent * 10 + (text[at].unicode() - u'0');
            // Tested after each digit, so a long exponent is refused before the variable can
            // overflow.
            if (exponent > kMaxExponent)
                return false;
            ++at;
        }
        // Refuses an exponent without digits, as in "1e-", and anything left after it.
        if (at == exponentStart || at != text.size())
            return false;
        if (exponentNegative)
            exponent = -exponent;
    }
    // value = digits.fraction * 10^exponent; scaled by 10^18 that is the
    // integer of all digits times 10^(exponent + 18 - fraction digits).
    std::string all;
    all.reserve(size_t(digits.size() + fraction.size()));
    for (QChar c : digits)
        all.push_back(char(c.unicode()));
    for (QChar c : fraction)
        all.push_back(char(c.unicode()));
    mpz_set_str(out.get_mpz_t(), all.c_str(), 10);
    // For "1.5e-3" the digits are 15 and the shift is -3 + 18 - 1 = 14, giving 15 * 10^14, which
    // is 0.0015 scaled.
    const long shift = exponent + scale - long(fraction.size());
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(shift < 0 ? -shift : shift));
    if (shift >= 0)
        out *= power;
    else
        mpz_tdiv_q(out.get_mpz_t(), out.get_mpz_t(), power.get_mpz_t());
    // The sign comes last, so the digits above are handled as a magnitude and the cut goes towards
    // zero for both signs.
    if (negative)
        out = -out;
    return true;
}

// Both inputs carry the scale, which cancels in the division, so hundred brings it back: 1 of 4
// gives 25 * 10^18, or 25 percent. whole must not be zero, as the library's division does not
// allow it.
void FixedDecimal::percent(mpz_class &out, const mpz_class &part, const mpz_class &whole)
{
    static const mpz_class hundred = mpz_class(100) * one();
    out = part * hundred;
    mpz_tdiv_q(out.get_mpz_t(), out.get_mpz_t(), whole.get_mpz_t());
}

bool FixedDecimal::toInt128(const mpz_class &value, Int128 &out)
{
    const mpz_srcptr z = value.get_mpz_t();
    const size_t limbs = mpz_size(z);
    static_assert(sizeof(mp_limb_t) == 8, "64-bit limbs expected");
    if (limbs > 2)
        return false;
    unsigned __int128 magnitude = 0;
    if (limbs >= 1)
        magnitude = mpz_getlimbn(z, 0);
    if (limbs == 2)
        magnitude |= static_cast<unsigned __int128>(mpz_getlimbn(z, 1)) << 64;
    // Keeps the magnitude below 2^127, so the negation cannot overflow; -2^127 itself is refused
    // although the type could hold it.
    if (magnitude >> 127)
        return false;
    out = mpz_sgn(z) < 0 ? -static_cast<Int128>(magnitude) : static_cast<Int128>(magnitude);
    return true;
}

void FixedDecimal::fromInt128(Int128 value, mpz_class &out)
{
    const bool negative = value < 0;
    // Negated as an unsigned number, which is defined even for the lowest value, whose positive
    // form does not fit the signed type.
    const unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(value)
                                                 : static_cast<unsigned __int128>(value);
    const mp_limb_t low = static_cast<mp_limb_t>(magnitude);
    const mp_limb_t high = static_cast<mp_limb_t>(magnitude >> 64);
    const mp_size_t size = high != 0 ? 2 : (low != 0 ? 1 : 0);
    // The old contents may be lost here, so both limbs are written; the size passed at the end
    // says how many count, and its sign becomes the number's sign.
    mp_limb_t *limbs = mpz_limbs_write(out.get_mpz_t(), 2);
    limbs[0] = low;
    limbs[1] = high;
    mpz_limbs_finish(out.get_mpz_t(), negative ? -size : size);
}

// Gives the end of the text and adds no closing zero. The longest result is 41 characters: a
// minus, 21 digits, the point and 18 decimals.
char *FixedDecimal::writeText(char *out, Int128 scaled)
{
    unsigned __int128 magnitude = static_cast<unsigned __int128>(scaled);
    if (scaled < 0) {
        *out++ = '-';
        magnitude = -magnitude;
    }
    unsigned __int128 whole = 0;
    std::uint64_t fraction = 0;
    splitUnits(magnitude, whole, fraction);
    if (whole >> 64) {
        // Above 2^64 units of one: at most 21 digits, written as the
        // digits above 10^19 and the 19 below.
        constexpr std::uint64_t kTen19 = 10000000000000000000ULL;
        out = writeUnsigned(out, static_cast<std::uint64_t>(whole / kTen19));
        // The lower part keeps its leading zeros: 20000000000000000005 units are written as "2"
        // and then "0000000000000000005".
        writeDigits(out, static_cast<std::uint64_t>(whole % kTen19), 19);
        out += 19;
    } else {
        out = writeUnsigned(out, static_cast<std::uint64_t>(whole));
    }
    return writeFraction(out, fraction);
}

void FixedDecimal::appendText(QByteArray &out, Int128 scaled)
{
    char buffer[textRoom];
    out.append(buffer, writeText(buffer, scaled) - buffer);
}

void FixedDecimal::appendText(QByteArray &out, const mpz_class &scaled)
{
    Int128 small = 0;
    if (toInt128(scaled, small)) {
        appendText(out, small);
        return;
    }
    mpz_class magnitude = abs(scaled);
    // Taken from the absolute value, so no minus sign disturbs the count when the last 18 digits
    // are split off as the fraction.
    std::string digits = magnitude.get_str(10);
    if (scaled < 0)
        out.append('-');
    // More than 2^127 units: always more than 18 digits.
    const size_t wholeSize = digits.size() - scale;
    out.append(digits.data(), qsizetype(wholeSize));
    size_t fractionSize = scale;
    // Closing zeros are dropped, and a fraction of zeros alone leaves no point either, as in
    // writeFraction.
    while (fractionSize > 0 && digits[wholeSize + fractionSize - 1] == '0')
        --fractionSize;
    if (fractionSize > 0) {
        out.append('.');
        out.append(digits.data() + wholeSize, qsizetype(fractionSize));
    }
}

} // namespace tavrin
