#include "app/quant/backtest/quant_decimal.h"

#include "app/quant/backtest/quant_divisor.h"
#include "app/utils/errors/exceptions.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace tavrin {

namespace {

using W = QuantWideInteger;

[[noreturn]] void fail(QLatin1StringView message)
{
    throw FormatException(QString(message));
}

[[noreturn]] void failRange()
{
    fail(QLatin1StringView("Decimal calculation range"));
}

[[noreturn]] void failSyntax()
{
    fail(QLatin1StringView("Finite decimal required"));
}

constexpr bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The first position from p on (up to n) that holds no ASCII digit; eight
// code units at a time where SSE2 is there.
qsizetype skipDigits(const char16_t *s, qsizetype p, qsizetype n)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_set1_epi16('0');
    const __m128i nine = _mm_set1_epi16(9);
    for (; p + 8 <= n; p += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + p));
        // unit - '0' at most 9 (unsigned) exactly for the digits
        const __m128i over = _mm_subs_epu16(_mm_sub_epi16(units, zero), nine);
        const int digits = _mm_movemask_epi8(_mm_cmpeq_epi16(over, _mm_setzero_si128()));
        if (digits != 0xffff)
            return p + std::countr_one(static_cast<unsigned>(digits)) / 2;
    }
#endif
    while (p < n && isDigit(s[p]))
        ++p;
    return p;
}

// The value of eight ASCII digits, most significant first, without a loop:
// pairs, then quadruples, then the octet, by multiplying masked lanes.
std::uint64_t eightDigits(const char *p)
{
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap64(v);
    v -= 0x3030303030303030ULL;
    v = (v * 2561) >> 8;
    v = ((v & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
    v = ((v & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32;
    return v;
}

// Eight ASCII digits of x (below 10^8), zero-padded, as they lie in memory
// from the first digit on. Lanes of the word hold the halves, quarters and
// single digits, split with multiplications instead of divisions.
std::uint64_t eightDigitText(std::uint64_t x)
{
    std::uint64_t v = (x / 10000) | ((x % 10000) << 32);          // two lanes below 10^4
    const std::uint64_t hundreds = ((v * 5243) >> 19) & 0x0000007F0000007FULL; // lane / 100
    v = hundreds | ((v - hundreds * 100) << 16);                   // four lanes below 100
    const std::uint64_t tens = ((v * 103) >> 10) & 0x000F000F000F000FULL;      // lane / 10
    v = tens | ((v - tens * 10) << 8);                             // eight digits
    v += 0x3030303030303030ULL;
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap64(v);
    return v;
}

// Writes the digits of x (below 10^34, with count digits) to out. Only
// the groups of eight that hold digits are made: money amounts mostly fit
// one or two.
void writeDigits(QuantU128 x, int count, char *out)
{
    char text[40];
    QuantU128 rest = x;
    std::uint64_t high = 0;
    if (count > 16)
        high = W::low64(QuantDivisor::dividePower(x, 16, rest)); // below 10^18
    const std::uint64_t low = W::low64(rest);
    const std::uint64_t groups[5] = {high / 10000000000000000ULL, high / 100000000 % 100000000, high % 100000000,
                                     low / 100000000, low % 100000000};
    const int first = 4 - (count - 1) / 8;
    for (int g = first; g < 5; ++g) {
        const std::uint64_t word = eightDigitText(groups[g]);
        std::memcpy(text + 8 * g, &word, sizeof word);
    }
    std::memcpy(out, text + 40 - count, std::size_t(count));
}

} // namespace

QuantDecimal QuantDecimal::parse(QStringView text)
{
    const qsizetype n = text.size();
    if (n > kMaxTextLength)
        fail(QLatin1StringView("Decimal range"));
    const char16_t *s = text.utf16();

    // The whole text must be [+-]?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    // (a hand-written matcher of the same language: no regular expression
    // engine on every number read).
    qsizetype p = 0;
    bool negative = false;
    if (p < n && (s[p] == u'+' || s[p] == u'-')) {
        negative = s[p] == u'-';
        ++p;
    }
    const qsizetype intStart = p;
    if (p < n && s[p] == u'0') {
        ++p;
    } else if (p < n && s[p] >= u'1' && s[p] <= u'9') {
        p = skipDigits(s, p, n);
    } else {
        failSyntax();
    }
    const qsizetype intLength = p - intStart;
    qsizetype fracStart = p;
    qsizetype fracLength = 0;
    if (p < n && s[p] == u'.') {
        fracStart = ++p;
        p = skipDigits(s, p, n);
        fracLength = p - fracStart;
        if (fracLength == 0)
            failSyntax();
    }
    qsizetype expStart = -1;
    qsizetype expEnd = -1;
    bool expNegative = false;
    if (p < n && (s[p] == u'e' || s[p] == u'E')) {
        ++p;
        if (p < n && (s[p] == u'+' || s[p] == u'-')) {
            expNegative = s[p] == u'-';
            ++p;
        }
        expStart = p;
        while (p < n && isDigit(s[p]))
            ++p;
        expEnd = p;
        if (expEnd == expStart)
            failSyntax();
    }
    if (p != n)
        failSyntax();

    // The digits are the integer part followed by the fraction: the text
    // from intStart to digitsEnd with the point (if any) skipped.
    const qsizetype dot = fracLength > 0 ? fracStart - 1 : -1;
    const qsizetype digitsEnd = fracLength > 0 ? fracStart + fracLength : intStart + intLength;
    auto isZeroOrPoint = [s](qsizetype i) { return s[i] == u'0' || s[i] == u'.'; };
    qsizetype lead = intStart;
    while (lead < digitsEnd && isZeroOrPoint(lead))
        ++lead;
    const qsizetype significant = digitsEnd - lead - (dot >= lead ? 1 : 0);
    if (significant > kMaxDigits)
        fail(QLatin1StringView("Decimal precision"));

    std::int64_t written = 0;
    for (qsizetype i = expStart; i < expEnd; ++i) {
        written = written * 10 + (s[i] - u'0');
        if (written > kMaxWrittenExponent)
            fail(QLatin1StringView("Decimal exponent"));
    }
    if (expNegative)
        written = -written;

    std::int64_t exponent = written - fracLength;
    if (significant == 0) {
        if (std::llabs(exponent) > kMaxAdjustedExponent)
            fail(QLatin1StringView("Decimal zero range"));
        return zero;
    }

    // Normalise on the text: trailing zeros move into the exponent.
    qsizetype last = digitsEnd - 1;
    while (isZeroOrPoint(last))
        --last;
    exponent += digitsEnd - 1 - last - (dot > last ? 1 : 0);
    const int digits = static_cast<int>(last - lead + 1 - (dot > lead && dot < last ? 1 : 0));
    if (std::llabs(digits - 1 + exponent) > kMaxAdjustedExponent)
        failRange();

    // The (at most 34) digits are copied without the point and read eight
    // at a time.
    char ascii[kMaxDigits + 8];
    char *out = ascii;
    qsizetype i = lead;
    if (dot > lead && dot < last) {
        for (; i < dot; ++i)
            *out++ = static_cast<char>(s[i]);
        ++i;
    }
    for (; i <= last; ++i)
        *out++ = static_cast<char>(s[i]);
    int k = 0;
    std::uint64_t head = 0;
    for (; k < digits % 8; ++k)
        head = head * 10 + std::uint64_t(ascii[k] - '0');
    QuantU128 magnitude = head;
    for (; k < digits; k += 8)
        magnitude = magnitude * 100000000 + eightDigits(ascii + k);
    return QuantDecimal(magnitude, static_cast<std::int32_t>(exponent), digits, negative);
}

QString QuantDecimal::toString() const
{
    if (isZero())
        return QStringLiteral("0");
    const int count = digits_;
    const int e = exponent_;
    const int point = count + e; // digits before the point when e < 0
    qsizetype length;
    if (e >= 0)
        length = count + e;
    else if (point <= 0)
        length = 2 - point + count;
    else
        length = count + 1;
    length += negative_ ? 1 : 0;

    // Written as Latin-1 first (on the stack unless the exponent is large).
    char small[96];
    QByteArray large;
    char *text = small;
    if (length > qsizetype(sizeof small)) {
        large.resize(length);
        text = large.data();
    }
    char *d = text;
    if (negative_)
        *d++ = '-';
    if (e >= 0) {
        writeDigits(magnitude_, count, d);
        std::memset(d + count, '0', std::size_t(e));
    } else if (point <= 0) {
        *d++ = '0';
        *d++ = '.';
        std::memset(d, '0', std::size_t(-point));
        writeDigits(magnitude_, count, d - point);
    } else {
        char digitText[kMaxDigits];
        writeDigits(magnitude_, count, digitText);
        std::memcpy(d, digitText, std::size_t(point));
        d[point] = '.';
        std::memcpy(d + point + 1, digitText + point, std::size_t(count - point));
    }
    // Widened straight into the result (the texts are ASCII).
    QString result(length, Qt::Uninitialized);
    char16_t *units = reinterpret_cast<char16_t *>(result.data());
    for (qsizetype i = 0; i < length; ++i)
        units[i] = char16_t(static_cast<unsigned char>(text[i]));
    return result;
}

mpz_class QuantDecimal::coefficient() const
{
    mpz_class c;
    const std::uint64_t words[2] = {W::low64(magnitude_), W::high64(magnitude_)};
    mpz_import(c.get_mpz_t(), 2, -1, sizeof(std::uint64_t), 0, 0, words);
    if (negative_)
        c = -c;
    return c;
}

QuantDecimal QuantDecimal::operator-() const noexcept
{
    QuantDecimal r = *this;
    r.negative_ = !isZero() && !negative_;
    return r;
}

QuantDecimal operator+(const QuantDecimal &a, const QuantDecimal &b)
{
    return QuantDecimal::add(a, b, false);
}

QuantDecimal operator-(const QuantDecimal &a, const QuantDecimal &b)
{
    return QuantDecimal::add(a, b, true);
}

QuantDecimal QuantDecimal::add(const QuantDecimal &a, const QuantDecimal &b, bool negateB)
{
    if (b.isZero())
        return a;
    if (a.isZero())
        return negateB ? -b : b;
    const bool bNegative = b.negative_ != negateB;
    // x has the larger exponent; y is scaled down to it.
    const bool aFirst = a.exponent_ >= b.exponent_;
    const QuantDecimal &x = aFirst ? a : b;
    const QuantDecimal &y = aFirst ? b : a;
    const bool xNegative = aFirst ? a.negative_ : bNegative;
    const bool yNegative = aFirst ? bNegative : a.negative_;
    const int d = x.exponent_ - y.exponent_;

    QuantU128 sx;
    QuantU128 sy;
    std::int64_t exponent;
    bool sticky = false;
    int widest; // sx and sy are below 10^widest
    if (x.digits_ + d <= W::kMaxPower128) {
        // The exact sum fits 128 bits.
        sx = x.magnitude_ * W::power128(d);
        sy = y.magnitude_;
        exponent = y.exponent_;
        widest = std::max(x.digits_ + d, int(y.digits_));
    } else {
        // The exact sum has at least 38 digits, so at least four are rounded
        // away: x is scaled to 38 digits, y is cut to that exponent and only
        // remembers whether it lost nonzero digits (sticky). That decides the
        // rounding exactly as the full sum would.
        const int k = W::kMaxPower128 - x.digits_;
        sx = x.magnitude_ * W::power128(k);
        exponent = x.exponent_ - k;
        widest = W::kMaxPower128;
        const int shift = d - k;
        if (shift > W::kMaxPower128) {
            sy = 0;
            sticky = true;
        } else {
            QuantU128 rest;
            sy = QuantDivisor::dividePower(y.magnitude_, shift, rest);
            sticky = rest != 0;
        }
    }

    if (xNegative == yNegative) {
        // The sum has widest digits or one more (the wider term has
        // widest): one comparison instead of counting them.
        const QuantU128 sum = sx + sy;
        return make(xNegative, sum, widest + (sum >= W::power128(widest) ? 1 : 0), exponent, false, sticky);
    }
    if (sx >= sy)
        // With sticky, x - y lies strictly between sx - sy - 1 and sx - sy.
        return make(xNegative, sx - sy - (sticky ? 1 : 0), exponent, false, sticky);
    return make(yNegative, sy - sx, exponent, false, false);
}

QuantDecimal operator*(const QuantDecimal &a, const QuantDecimal &b)
{
    if (a.isZero() || b.isZero())
        return QuantDecimal::zero;
    const bool negative = a.negative_ != b.negative_;
    const std::int64_t exponent = std::int64_t(a.exponent_) + b.exponent_;
    if (a.digits_ + b.digits_ <= W::kMaxPower128)
        return QuantDecimal::make(negative, a.magnitude_ * b.magnitude_, exponent, false);
    return QuantDecimal::make(negative, W::multiply(a.magnitude_, b.magnitude_), exponent, false);
}

QuantDecimal operator/(const QuantDecimal &a, const QuantDecimal &b)
{
    if (b.isZero())
        fail(QLatin1StringView("Division by zero"));
    if (a.isZero())
        return QuantDecimal::zero;
    const bool negative = a.negative_ != b.negative_;
    // k is the decimal exponent of the leading digit of A / B.
    int k = a.digits_ - b.digits_;
    if (k >= 0 ? a.magnitude_ < b.magnitude_ * W::power128(k)
               : a.magnitude_ * W::power128(-k) < b.magnitude_)
        --k;
    // A * 10^t / B lies in [10^33, 10^34).
    const int t = QuantDecimal::kMaxDigits - 1 - k;
    QuantU128 remainder;
    QuantU128 q = QuantDivisor::divide(W::scale(a.magnitude_, t), b.magnitude_, remainder);
    if (QuantDecimal::roundsAway(q, remainder, b.magnitude_, negative, QuantRounding::halfEven))
        ++q;
    return QuantDecimal::make(negative, q,
                              std::int64_t(a.exponent_) + k - b.exponent_ - (QuantDecimal::kMaxDigits - 1),
                              false);
}

void QuantDecimal::checkStep(const QuantDecimal &step)
{
    if (step.isZero() || step.negative_)
        fail(QLatin1StringView("Positive step required"));
}

QuantDecimal QuantDecimal::align(const QuantDecimal &step, QuantRounding mode) const
{
    checkStep(step);
    if (isZero())
        return zero;
    // value / step = numerator / divisor, both integers.
    const int d = exponent_ - step.exponent_;
    QuantU128 numerator;
    QuantU128 divisor;
    bool fits = false;
    if (d >= 0 && digits_ + d <= W::kMaxPower128) {
        numerator = magnitude_ * W::power128(d);
        divisor = step.magnitude_;
        fits = true;
    } else if (d < 0 && step.digits_ - d <= W::kMaxPower128) {
        numerator = magnitude_;
        divisor = step.magnitude_ * W::power128(-d);
        fits = true;
    }
    if (fits) {
        QuantU128 remainder;
        QuantU128 q = QuantDivisor::divide(QuantU256{numerator, 0}, divisor, remainder);
        if (roundsAway(q, remainder, divisor, negative_, mode))
            ++q;
        if (q == 0)
            return zero;
        const QuantU256 multiple = W::multiply(q, step.magnitude_);
        if (multiple.hi == 0)
            return make(negative_, multiple.lo, step.exponent_, true);
    }
    const mpz_class c = step.coefficient();
    const mpz_class v = coefficient();
    const mpz_class q = d >= 0 ? quotient(v * power(d), c, mode) : quotient(v, c * power(-d), mode);
    return make(q * c, step.exponent_, true);
}

bool QuantDecimal::multipleOf(const QuantDecimal &step) const
{
    checkStep(step);
    if (isZero())
        return true;
    const int d = exponent_ - step.exponent_;
    if (d >= 0 && digits_ + d <= W::kMaxPower128)
        return magnitude_ * W::power128(d) % step.magnitude_ == 0;
    if (d < 0 && step.digits_ - d <= W::kMaxPower128)
        return magnitude_ % (step.magnitude_ * W::power128(-d)) == 0;
    const mpz_class c = step.coefficient();
    const mpz_class v = coefficient();
    const mpz_class divisor = d >= 0 ? c : mpz_class(c * power(-d));
    const mpz_class numerator = d >= 0 ? mpz_class(v * power(d)) : v;
    return mpz_divisible_p(numerator.get_mpz_t(), divisor.get_mpz_t()) != 0;
}

bool QuantDecimal::roundsAway(QuantU128 quotient, QuantU128 remainder, QuantU128 divisor,
                              bool negative, QuantRounding mode)
{
    if (remainder == 0)
        return false;
    switch (mode) {
    case QuantRounding::floor:
        return negative;
    case QuantRounding::ceiling:
        return !negative;
    case QuantRounding::halfUp:
    case QuantRounding::halfEven: {
        // remainder < divisor <= 10^38 < 2^127: doubling cannot overflow.
        const QuantU128 twice = remainder * 2;
        if (twice != divisor)
            return twice > divisor;
        return mode == QuantRounding::halfUp || (quotient & 1) != 0;
    }
    }
    return false;
}

QuantDecimal QuantDecimal::fromScaled(QuantU128 coefficient, int fractionDigits)
{
    // A coefficient of 64 bits (a price's, mostly) loses its trailing zeros
    // by 64-bit division, which the compiler makes a multiplication; the
    // result is make's.
    if (W::high64(coefficient) == 0) {
        std::uint64_t small = W::low64(coefficient);
        if (small == 0)
            return zero;
        std::int64_t exponent = -std::int64_t(fractionDigits);
        while (small % 10 == 0) {
            small /= 10;
            ++exponent;
        }
        const int digits = W::digits(QuantU128(small));
        if (std::llabs(digits - 1 + exponent) > kMaxAdjustedExponent)
            failRange();
        return QuantDecimal(QuantU128(small), static_cast<std::int32_t>(exponent), digits, false);
    }
    if (W::digits(coefficient) > kMaxDigits)
        fail(QLatin1StringView("Decimal precision"));
    return make(false, coefficient, -std::int64_t(fractionDigits), true);
}

QuantDecimal QuantDecimal::make(bool negative, QuantU128 magnitude, std::int64_t exponent, bool exact,
                                bool sticky)
{
    // An exact zero is zero, whatever exponent the operands gave it.
    if (magnitude == 0)
        return zero;
    return make(negative, magnitude, W::digits(magnitude), exponent, exact, sticky);
}

QuantDecimal QuantDecimal::make(bool negative, QuantU128 magnitude, int digits, std::int64_t exponent, bool exact,
                                bool sticky)
{
    if (digits > kMaxDigits && !exact) {
        const int cut = digits - kMaxDigits;
        QuantU128 rest;
        QuantU128 q = QuantDivisor::dividePower(magnitude, cut, rest);
        const QuantU128 half = 5 * W::power128(cut - 1);
        if (rest > half || (rest == half && (sticky || (q & 1) != 0)))
            ++q;
        // A carry to 10^34 leaves 35 digits, one of them a trailing zero.
        digits = q == W::power128(kMaxDigits) ? kMaxDigits + 1 : kMaxDigits;
        magnitude = q;
        exponent += cut;
    }
    while (W::multipleOfTen(magnitude)) {
        QuantU128 unused;
        magnitude = QuantDivisor::dividePower(magnitude, 1, unused);
        ++exponent;
        --digits;
    }
    if (digits > kMaxDigits || std::llabs(digits - 1 + exponent) > kMaxAdjustedExponent)
        failRange();
    return QuantDecimal(magnitude, static_cast<std::int32_t>(exponent), digits, negative);
}

QuantDecimal QuantDecimal::make(bool negative, const QuantU256 &magnitude, std::int64_t exponent,
                                bool exact)
{
    if (magnitude.hi == 0)
        return make(negative, magnitude.lo, exponent, exact);
    const int digits = W::digits(magnitude);
    const int cut = digits - kMaxDigits;
    if (exact || cut > W::kMaxPower128) {
        mpz_class c;
        const std::uint64_t words[4] = {W::low64(magnitude.lo), W::high64(magnitude.lo),
                                        W::low64(magnitude.hi), W::high64(magnitude.hi)};
        mpz_import(c.get_mpz_t(), 4, -1, sizeof(std::uint64_t), 0, 0, words);
        return make(negative ? mpz_class(-c) : c, exponent, exact);
    }
    const QuantU128 divisor = W::power128(cut);
    QuantU128 rest;
    QuantU128 q = cut >= 20 ? QuantDivisor::power(cut).divide(magnitude, rest)
                            : QuantDivisor::divide(magnitude, divisor, rest);
    if (roundsAway(q, rest, divisor, negative, QuantRounding::halfEven))
        ++q;
    return make(negative, q, exponent + cut, false);
}

QuantDecimal QuantDecimal::make(const mpz_class &coefficient, std::int64_t exponent, bool exact)
{
    if (coefficient == 0)
        return zero;
    const bool negative = coefficient < 0;
    mpz_class magnitude = abs(coefficient);
    auto digitsOf = [](const mpz_class &x) {
        const auto n = static_cast<std::int64_t>(mpz_sizeinbase(x.get_mpz_t(), 10));
        return x < power(n - 1) ? n - 1 : n; // sizeinbase may be one too large
    };
    std::int64_t digits = digitsOf(magnitude);
    if (!exact && digits > kMaxDigits) {
        const std::int64_t cut = digits - kMaxDigits;
        magnitude = quotient(magnitude, power(cut), QuantRounding::halfEven);
        exponent += cut;
    }
    exponent += static_cast<std::int64_t>(mpz_remove(magnitude.get_mpz_t(), magnitude.get_mpz_t(),
                                                     mpz_class(10).get_mpz_t()));
    digits = digitsOf(magnitude);
    if (digits > kMaxDigits || std::llabs(digits - 1 + exponent) > kMaxAdjustedExponent)
        failRange();
    const QuantU128 m = (QuantU128(mpz_getlimbn(magnitude.get_mpz_t(), 1)) << 64)
                        | mpz_getlimbn(magnitude.get_mpz_t(), 0);
    return QuantDecimal(m, static_cast<std::int32_t>(exponent), negative);
}

mpz_class QuantDecimal::quotient(const mpz_class &numerator, const mpz_class &divisor,
                                 QuantRounding mode)
{
    if (divisor <= 0)
        fail(QLatin1StringView("Positive divisor"));
    mpz_class q;
    mpz_class r;
    mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), numerator.get_mpz_t(), divisor.get_mpz_t());
    if (r == 0)
        return q;
    const int s = numerator < 0 ? -1 : 1;
    switch (mode) {
    case QuantRounding::floor:
        return s < 0 ? mpz_class(q + s) : q;
    case QuantRounding::ceiling:
        return s > 0 ? mpz_class(q + s) : q;
    case QuantRounding::halfUp:
    case QuantRounding::halfEven: {
        const int c = cmp(mpz_class(abs(r) * 2), divisor);
        if (c < 0)
            return q;
        if (c > 0 || mode == QuantRounding::halfUp || mpz_odd_p(q.get_mpz_t()))
            return q + s;
        return q;
    }
    }
    return q;
}

mpz_class QuantDecimal::power(std::int64_t n)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(n));
    return p;
}

} // namespace tavrin
