#include "quant_engine/arithmetic/fixed_decimal.h"

#include <cstdint>
#include <string>

namespace tavrin {

namespace {

constexpr std::uint64_t kOne = 1000000000000000000ULL;
constexpr int kMaxExponent = 1000;

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Plain texts with at most 18 digits on each side of the point: the form
// of nearly every bar value, read without any big-number parsing.
bool parseShort(QStringView digits, QStringView fraction, bool negative, mpz_class &out)
{
    if (digits.size() > 18 || fraction.size() > 18)
        return false;
    std::uint64_t whole = 0;
    for (QChar c : digits)
        whole = whole * 10 + (c.unicode() - u'0');
    std::uint64_t part = 0;
    for (QChar c : fraction)
        part = part * 10 + (c.unicode() - u'0');
    for (qsizetype i = fraction.size(); i < 18; ++i)
        part *= 10;
    mpz_set_ui(out.get_mpz_t(), whole);
    mpz_mul_ui(out.get_mpz_t(), out.get_mpz_t(), kOne);
    mpz_add_ui(out.get_mpz_t(), out.get_mpz_t(), part);
    if (negative)
        mpz_neg(out.get_mpz_t(), out.get_mpz_t());
    return true;
}

void appendUnsigned(QByteArray &out, std::uint64_t value)
{
    char buffer[20];
    int size = 0;
    do {
        buffer[size++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (size > 0)
        out.append(buffer[--size]);
}

// The fraction digits of a value below 10^18, zeros at the end dropped.
void appendFraction(QByteArray &out, std::uint64_t fraction)
{
    if (fraction == 0)
        return;
    char buffer[18];
    for (int i = 17; i >= 0; --i) {
        buffer[i] = char('0' + fraction % 10);
        fraction /= 10;
    }
    int size = 18;
    while (buffer[size - 1] == '0')
        --size;
    out.append('.');
    out.append(buffer, size);
}

} // namespace

const mpz_class &FixedDecimal::one()
{
    static const mpz_class value(static_cast<unsigned long>(kOne));
    return value;
}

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
            if (exponent > kMaxExponent)
                return false;
            ++at;
        }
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
    const long shift = exponent + scale - long(fraction.size());
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(shift < 0 ? -shift : shift));
    if (shift >= 0)
        out *= power;
    else
        mpz_tdiv_q(out.get_mpz_t(), out.get_mpz_t(), power.get_mpz_t());
    if (negative)
        out = -out;
    return true;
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
    if (magnitude >> 127)
        return false;
    out = mpz_sgn(z) < 0 ? -static_cast<Int128>(magnitude) : static_cast<Int128>(magnitude);
    return true;
}

void FixedDecimal::fromInt128(Int128 value, mpz_class &out)
{
    const bool negative = value < 0;
    const unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(value)
                                                 : static_cast<unsigned __int128>(value);
    const mp_limb_t low = static_cast<mp_limb_t>(magnitude);
    const mp_limb_t high = static_cast<mp_limb_t>(magnitude >> 64);
    const mp_size_t size = high != 0 ? 2 : (low != 0 ? 1 : 0);
    mp_limb_t *limbs = mpz_limbs_write(out.get_mpz_t(), 2);
    limbs[0] = low;
    limbs[1] = high;
    mpz_limbs_finish(out.get_mpz_t(), negative ? -size : size);
}

void FixedDecimal::appendText(QByteArray &out, Int128 scaled)
{
    unsigned __int128 magnitude = static_cast<unsigned __int128>(scaled);
    if (scaled < 0) {
        out.append('-');
        magnitude = -magnitude;
    }
    const unsigned __int128 whole = magnitude / kOne;
    const std::uint64_t fraction = static_cast<std::uint64_t>(magnitude % kOne);
    if (whole >> 64) {
        // Above 2^64 units of one: two 64-bit halves of at most 19 digits.
        constexpr std::uint64_t kTen19 = 10000000000000000000ULL;
        appendUnsigned(out, static_cast<std::uint64_t>(whole / kTen19));
        const std::uint64_t rest = static_cast<std::uint64_t>(whole % kTen19);
        QByteArray digits;
        appendUnsigned(digits, rest);
        out.append(QByteArray(19 - digits.size(), '0'));
        out.append(digits);
    } else {
        appendUnsigned(out, static_cast<std::uint64_t>(whole));
    }
    appendFraction(out, fraction);
}

void FixedDecimal::appendText(QByteArray &out, const mpz_class &scaled)
{
    Int128 small = 0;
    if (toInt128(scaled, small)) {
        appendText(out, small);
        return;
    }
    mpz_class magnitude = abs(scaled);
    std::string digits = magnitude.get_str(10);
    if (scaled < 0)
        out.append('-');
    // More than 2^127 units: always more than 18 digits.
    const size_t wholeSize = digits.size() - scale;
    out.append(digits.data(), qsizetype(wholeSize));
    size_t fractionSize = scale;
    while (fractionSize > 0 && digits[wholeSize + fractionSize - 1] == '0')
        --fractionSize;
    if (fractionSize > 0) {
        out.append('.');
        out.append(digits.data() + wholeSize, qsizetype(fractionSize));
    }
}

} // namespace tavrin
