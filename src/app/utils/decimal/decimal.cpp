#include "app/utils/decimal/decimal.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"
#include "app/utils/log/log_excerpt.h"

#include <algorithm>
#include <limits>
#include <string>

namespace tavrin {

namespace {

mpz_class powerOfTen(qint64 exponent)
{
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
    return result;
}

// mpz_class takes a C long, which has only 32 bits on some platforms.
mpz_class mpzFromUint64(quint64 value)
{
    if constexpr (sizeof(unsigned long) >= sizeof(quint64)) {
        return mpz_class(static_cast<unsigned long>(value));
    } else {
        mpz_class result;
        mpz_import(result.get_mpz_t(), 1, 1, sizeof value, 0, 0, &value);
        return result;
    }
}

mpz_class mpzFromInt64(qint64 value)
{
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    mpz_class result = mpzFromUint64(magnitude);
    if (value < 0)
        result = -result;
    return result;
}

// 10^n for 0 <= n <= 38, in 128 bits.
__int128 wideTen(int n)
{
    __int128 result = 1;
    for (int k = 0; k < n; ++k)
        result *= 10;
    return result;
}

mpz_class mpzFromWide(__int128 value)
{
    const unsigned __int128 magnitude = value < 0 ? -static_cast<unsigned __int128>(value)
                                                  : static_cast<unsigned __int128>(value);
    const quint64 words[2] = {static_cast<quint64>(magnitude), static_cast<quint64>(magnitude >> 64)};
    mpz_class result;
    mpz_import(result.get_mpz_t(), 2, -1, sizeof(quint64), 0, 0, words);
    if (value < 0)
        mpz_neg(result.get_mpz_t(), result.get_mpz_t());
    return result;
}

char16_t unit(char16_t c) { return c; }
char16_t unit(char c) { return static_cast<unsigned char>(c); }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

struct ParsedDecimal {
    // The unscaled value in 128 bits (wide) or as a GMP integer.
    bool wide = true;
    __int128 small = 0;
    mpz_class unscaled;
    qint64 scale = 0;
};

// Why a text was refused; the caller builds the message.
enum class Refusal { notDecimal, tooManyDigits, tooManyPlaces };

struct ParseOutcome {
    std::optional<ParsedDecimal> value;
    Refusal refusal = Refusal::notDecimal;
};

ParseOutcome refused(Refusal why) { return {std::nullopt, why}; }

// An exponent this large is refused without reading further digits (no
// value within the bounds needs it), which also keeps the arithmetic on it
// far from overflow.
constexpr qint64 kExponentCap = 1'000'000'000;

// How much of a refused text the message quotes.
constexpr qsizetype kShown = 64;

// shown: the start of the refused text, already cut to kShown.
[[noreturn]] void throwRefused(Refusal why, const QString &shown)
{
    switch (why) {
    case Refusal::tooManyDigits:
        throw FormatException(QStringLiteral("Decimal number of more than %1 digits: \"%2\"")
                                  .arg(Decimal::kMaxDigits)
                                  .arg(shown));
    case Refusal::tooManyPlaces:
        throw FormatException(QStringLiteral("Decimal number of more than %1 decimal places: \"%2\"")
                                  .arg(Decimal::kMaxScale)
                                  .arg(shown));
    case Refusal::notDecimal:
        break;
    }
    throw FormatException(QStringLiteral("Not a decimal number: \"%1\"").arg(shown));
}

// The plain form of nearly every price on the wire, [+-]digits[.digits]
// with at most 19 significant digits, read in one pass without big-number
// work until the end. Gives false for every other text, which the general
// reader in parseChars then reads (and refuses where it must); plain texts
// it gives false for read there alike. The result
// is the one that reader gives: the digits as one integer, its trailing
// zeros dropped while there are fraction digits to drop them from.
template <typename Char>
bool parsePlainChars(const Char *text, qsizetype size, __int128 &unscaled, qint64 &scale)
{
    qsizetype pos = 0;
    bool negative = false;
    if (pos < size && (unit(text[pos]) == u'+' || unit(text[pos]) == u'-')) {
        negative = unit(text[pos]) == u'-';
        ++pos;
    }
    quint64 value = 0;
    int significant = 0;
    qsizetype digits = 0;
    qsizetype fraction = -1; // digits after the point; -1 before it
    for (; pos < size; ++pos) {
        const char16_t c = unit(text[pos]);
        if (isDigit(c)) {
            ++digits;
            if (fraction >= 0)
                ++fraction;
            if (value != 0 || c != u'0') {
                if (++significant > std::numeric_limits<quint64>::digits10)
                    return false;
                value = value * 10 + (c - u'0');
            }
        } else if (c == u'.' && fraction < 0) {
            fraction = 0;
        } else {
            return false; // an exponent, a second point or a stray character
        }
    }
    if (digits == 0)
        return false;
    qint64 fractionDigits = fraction < 0 ? 0 : fraction;
    if (value == 0) {
        scale = 0; // zero, whatever its sign
        return true;
    }
    while (fractionDigits > 0 && value % 10 == 0) {
        value /= 10;
        --fractionDigits;
    }
    if (fractionDigits > Decimal::kMaxScale)
        return false; // the general reader refuses it
    unscaled = negative ? -static_cast<__int128>(value) : static_cast<__int128>(value);
    scale = fractionDigits;
    return true;
}

// Reads the text, or says why it is refused: the grammar, or a value beyond
// the bounds. The bounds are checked on the digit counts, before any
// big-number work, so a refusal costs one pass over the text.
template <typename Char>
ParseOutcome parseChars(const Char *text, qsizetype size)
{
    qsizetype pos = 0;
    bool negative = false;
    if (pos < size && (unit(text[pos]) == u'+' || unit(text[pos]) == u'-')) {
        negative = unit(text[pos]) == u'-';
        ++pos;
    }
    const qsizetype intBegin = pos;
    while (pos < size && isDigit(unit(text[pos])))
        ++pos;
    const qsizetype intEnd = pos;
    qsizetype fracBegin = pos;
    qsizetype fracEnd = pos;
    if (pos < size && unit(text[pos]) == u'.') {
        fracBegin = ++pos;
        while (pos < size && isDigit(unit(text[pos])))
            ++pos;
        fracEnd = pos;
    }
    const qsizetype intCount = intEnd - intBegin;
    const qsizetype fracCount = fracEnd - fracBegin;
    if (intCount + fracCount == 0)
        return refused(Refusal::notDecimal);

    qint64 exponent = 0;
    if (pos < size && (unit(text[pos]) == u'e' || unit(text[pos]) == u'E')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < size && (unit(text[pos]) == u'+' || unit(text[pos]) == u'-')) {
            negativeExponent = unit(text[pos]) == u'-';
            ++pos;
        }
        const qsizetype expBegin = pos;
        while (pos < size && isDigit(unit(text[pos]))) {
            if (exponent <= kExponentCap) // stop growing once too large
                exponent = exponent * 10 + (unit(text[pos]) - u'0');
            ++pos;
        }
        if (pos == expBegin)
            return refused(Refusal::notDecimal);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (pos != size)
        return refused(Refusal::notDecimal);
    if (exponent > kExponentCap)
        return refused(Refusal::tooManyDigits);
    if (exponent < -kExponentCap)
        return refused(Refusal::tooManyPlaces);

    // The mantissa's digits are the integer digits followed by the fraction
    // digits; leading and trailing zeros are dropped before any big-number
    // work, which keeps the result normalised.
    const qsizetype total = intCount + fracCount;
    auto digitAt = [&](qsizetype k) {
        return unit(text[k < intCount ? intBegin + k : fracBegin + (k - intCount)]);
    };
    qsizetype first = 0;
    while (first < total && digitAt(first) == u'0')
        ++first;
    ParsedDecimal parsed;
    if (first == total)
        return {std::move(parsed), Refusal::notDecimal}; // zero, whatever its sign or exponent
    qsizetype last = total - 1;
    while (digitAt(last) == u'0')
        --last;
    const qsizetype digits = last - first + 1;
    qint64 scale = fracCount - exponent - (total - 1 - last);
    if (scale > Decimal::kMaxScale)
        return refused(Refusal::tooManyPlaces);
    // A negative scale stands for the integral zeros the value has yet to
    // be given.
    if (digits + (scale < 0 ? -scale : 0) > Decimal::kMaxDigits)
        return refused(Refusal::tooManyDigits);
    if (digits <= std::numeric_limits<quint64>::digits10) {
        quint64 value = 0;
        for (qsizetype k = first; k <= last; ++k)
            value = value * 10 + (digitAt(k) - u'0');
        // An integral value whose dropped zeros still fit in 64 bits
        // ("43500.00") is scaled up here, not in big numbers.
        while (scale < 0 && value <= std::numeric_limits<quint64>::max() / 10) {
            value *= 10;
            ++scale;
        }
        if (scale >= 0) {
            parsed.small = negative ? -static_cast<__int128>(value) : static_cast<__int128>(value);
            parsed.scale = scale;
            return {std::move(parsed), Refusal::notDecimal};
        }
        parsed.unscaled = mpzFromUint64(value);
    } else {
        std::string buffer(static_cast<size_t>(digits), '0');
        for (qsizetype k = first; k <= last; ++k)
            buffer[static_cast<size_t>(k - first)] = static_cast<char>(digitAt(k));
        parsed.unscaled.set_str(buffer, 10);
    }
    parsed.wide = false;
    if (scale < 0) {
        parsed.unscaled *= powerOfTen(-scale);
        scale = 0;
    }
    parsed.scale = scale;
    if (negative)
        mpz_neg(parsed.unscaled.get_mpz_t(), parsed.unscaled.get_mpz_t());
    return {std::move(parsed), Refusal::notDecimal};
}

} // namespace

Decimal::Decimal(mpz_class unscaled, qint64 scale) : scale_(scale)
{
    normalise(std::move(unscaled));
}

void Decimal::normalise(mpz_class unscaled)
{
    if (sgn(unscaled) == 0) {
        scale_ = 0;
        return;
    }
    if (scale_ > 0 && mpz_divisible_ui_p(unscaled.get_mpz_t(), 10)) {
        const mpz_class ten(10);
        auto removed = static_cast<qint64>(mpz_remove(unscaled.get_mpz_t(), unscaled.get_mpz_t(), ten.get_mpz_t()));
        if (removed > scale_) { // the integral part's zeros go back
            unscaled *= powerOfTen(removed - scale_);
            removed = scale_;
        }
        scale_ -= removed;
    }
    static const mpz_class kLimit = mpzFromInt64(kInlineLimit);
    if (mpz_cmpabs(unscaled.get_mpz_t(), kLimit.get_mpz_t()) < 0)
        small_ = static_cast<qint64>(mpz_get_si(unscaled.get_mpz_t()));
    else
        big_ = std::make_shared<const mpz_class>(std::move(unscaled));
}

Decimal Decimal::fromWide(__int128 unscaled, qint64 scale)
{
    Decimal result;
    if (unscaled == 0)
        return result;
    if (unscaled >= std::numeric_limits<qint64>::min() && unscaled <= std::numeric_limits<qint64>::max()) {
        qint64 value = static_cast<qint64>(unscaled);
        while (scale > 0 && value % 10 == 0) {
            value /= 10;
            --scale;
        }
        unscaled = value;
    } else {
        while (scale > 0 && unscaled % 10 == 0) {
            unscaled /= 10;
            --scale;
        }
    }
    result.scale_ = scale;
    if (unscaled > -kInlineLimit && unscaled < kInlineLimit)
        result.small_ = static_cast<qint64>(unscaled);
    else
        result.big_ = std::make_shared<const mpz_class>(mpzFromWide(unscaled));
    return result;
}

mpz_class Decimal::unscaled() const
{
    return big_ ? *big_ : mpzFromInt64(small_);
}

std::optional<Decimal> Decimal::tryParse(QStringView text)
{
    // Short plain texts go straight to their value, without the general
    // reader's outcome and its GMP integer.
    __int128 plain = 0;
    qint64 plainScale = 0;
    if (parsePlainChars(text.utf16(), text.size(), plain, plainScale))
        return fromWide(plain, plainScale);
    ParseOutcome parsed = parseChars(text.utf16(), text.size());
    if (!parsed.value)
        return std::nullopt;
    if (parsed.value->wide)
        return fromWide(parsed.value->small, parsed.value->scale);
    return Decimal(std::move(parsed.value->unscaled), parsed.value->scale);
}

Decimal Decimal::parse(QStringView text)
{
    if (std::optional<Decimal> value = tryParse(text))
        return std::move(*value);
    // Read again for the reason: refusals are the rare, slow path.
    throwRefused(parseChars(text.utf16(), text.size()).refusal, logExcerpt(text, kShown));
}

Decimal Decimal::parse(QByteArrayView latin1)
{
    __int128 plain = 0;
    qint64 plainScale = 0;
    if (parsePlainChars(latin1.data(), latin1.size(), plain, plainScale))
        return fromWide(plain, plainScale);
    ParseOutcome parsed = parseChars(latin1.data(), latin1.size());
    if (!parsed.value)
        throwRefused(parsed.refusal, logExcerptOfLatin1(latin1, kShown));
    if (parsed.value->wide)
        return fromWide(parsed.value->small, parsed.value->scale);
    return Decimal(std::move(parsed.value->unscaled), parsed.value->scale);
}

Decimal Decimal::fromJsonNumber(const JsonNumber &number)
{
    if (auto integer = number.toInt64())
        return fromInt64(*integer);
    return parse(QByteArrayView(number.latin1Text()));
}

Decimal Decimal::fromScaled(mpz_class unscaled, qint64 scale)
{
    if (scale < 0) {
        unscaled *= powerOfTen(-scale);
        scale = 0;
    }
    return Decimal(std::move(unscaled), scale);
}

Decimal Decimal::fromInt64(qint64 value)
{
    return fromWide(value, 0);
}

QString Decimal::toString() const
{
    std::string digits;
    bool negative = false;
    if (big_) {
        digits = mpz_class(abs(*big_)).get_str();
        negative = sgn(*big_) < 0;
    } else {
        char text[24];
        char *end = text + sizeof text;
        char *begin = end;
        quint64 magnitude = small_ < 0 ? quint64(0) - quint64(small_) : quint64(small_);
        do {
            *--begin = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (scale_ == 0 && small_ >= 0)
            return QString::fromLatin1(begin, end - begin);
        digits.assign(begin, end);
        negative = small_ < 0;
    }
    if (scale_ > 0) {
        const auto scale = static_cast<size_t>(scale_);
        if (digits.size() <= scale)
            digits.insert(0, scale + 1 - digits.size(), '0');
        digits.insert(digits.size() - scale, 1, '.');
    }
    if (negative)
        digits.insert(0, 1, '-');
    return QString::fromLatin1(digits);
}

std::optional<qint64> Decimal::truncatedToInt64() const
{
    if (!big_) {
        // |small_| < 10^18: no scale beyond 18 leaves an integral digit.
        if (scale_ > 18)
            return 0;
        qint64 divisor = 1;
        for (qint64 k = 0; k < scale_; ++k)
            divisor *= 10;
        return small_ / divisor;
    }
    mpz_class integral = *big_;
    if (scale_ > 0)
        mpz_tdiv_q(integral.get_mpz_t(), big_->get_mpz_t(), powerOfTen(scale_).get_mpz_t());
    static const mpz_class kMin = mpzFromInt64(std::numeric_limits<qint64>::min());
    static const mpz_class kMax = mpzFromInt64(std::numeric_limits<qint64>::max());
    if (integral < kMin || integral > kMax)
        return std::nullopt;
    quint64 magnitude = 0;
    const mpz_class absolute = abs(integral);
    mpz_export(&magnitude, nullptr, 1, sizeof magnitude, 0, 0, absolute.get_mpz_t());
    return sgn(integral) < 0 ? static_cast<qint64>(quint64(0) - magnitude) : static_cast<qint64>(magnitude);
}

Decimal Decimal::operator-() const
{
    Decimal result = *this;
    if (big_)
        result.big_ = std::make_shared<const mpz_class>(-*big_);
    else
        result.small_ = -small_;
    return result;
}

namespace {

// Inline operands whose scales differ by at most this much align in 128
// bits: 10^18 * 10^19 < 2^127.
constexpr qint64 kWideShift = 19;

} // namespace

Decimal operator+(const Decimal &a, const Decimal &b)
{
    if (a.isInline() && b.isInline()) {
        if (a.scale_ == b.scale_)
            return Decimal::fromWide(static_cast<__int128>(a.small_) + b.small_, a.scale_);
        if (a.scale_ < b.scale_ && b.scale_ - a.scale_ <= kWideShift)
            return Decimal::fromWide(a.small_ * wideTen(int(b.scale_ - a.scale_)) + b.small_, b.scale_);
        if (a.scale_ > b.scale_ && a.scale_ - b.scale_ <= kWideShift)
            return Decimal::fromWide(a.small_ + b.small_ * wideTen(int(a.scale_ - b.scale_)), a.scale_);
    }
    const mpz_class x = a.unscaled();
    const mpz_class y = b.unscaled();
    if (a.scale_ == b.scale_)
        return Decimal(x + y, a.scale_);
    if (a.scale_ < b.scale_)
        return Decimal(x * powerOfTen(b.scale_ - a.scale_) + y, b.scale_);
    return Decimal(x + y * powerOfTen(a.scale_ - b.scale_), a.scale_);
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    return a + (-b);
}

Decimal operator*(const Decimal &a, const Decimal &b)
{
    if (a.isInline() && b.isInline())
        return Decimal::fromWide(static_cast<__int128>(a.small_) * b.small_, a.scale_ + b.scale_);
    return Decimal(a.unscaled() * b.unscaled(), a.scale_ + b.scale_);
}

Decimal Decimal::divide(const Decimal &divisor, qint64 places) const
{
    if (divisor.isZero())
        throw ArgumentError(QStringLiteral("Division by zero"), QStringLiteral("divisor"));
    if (places < 0)
        throw ArgumentError(QStringLiteral("Must not be negative: %1").arg(places), QStringLiteral("places"));
    // (a / 10^sa) / (b / 10^sb) = (a * 10^sb) / (b * 10^sa); the quotient
    // ends exactly when the reduced denominator has no prime factor but 2
    // and 5, and then needs as many places as the larger of their counts.
    const mpz_class numerator = unscaled() * powerOfTen(divisor.scale_);
    const mpz_class denominator = divisor.unscaled() * powerOfTen(scale_);
    mpz_class common;
    mpz_gcd(common.get_mpz_t(), numerator.get_mpz_t(), denominator.get_mpz_t());
    mpz_class reduced = abs(denominator) / common;
    mpz_class rest = reduced;
    const mpz_class two(2);
    const mpz_class five(5);
    const auto twos = static_cast<qint64>(mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), two.get_mpz_t()));
    const auto fives = static_cast<qint64>(mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), five.get_mpz_t()));
    if (rest == 1) {
        const qint64 exact = std::max(twos, fives);
        mpz_class quotient = numerator / common * (powerOfTen(exact) / reduced);
        if (sgn(denominator) < 0)
            quotient = -quotient;
        return Decimal(std::move(quotient), exact);
    }
    mpz_class cut;
    mpz_tdiv_q(cut.get_mpz_t(), mpz_class(numerator * powerOfTen(places)).get_mpz_t(), denominator.get_mpz_t());
    return Decimal(std::move(cut), places);
}

std::strong_ordering operator<=>(const Decimal &a, const Decimal &b)
{
    const int signA = a.sign();
    const int signB = b.sign();
    if (signA != signB)
        return signA <=> signB;
    if (a.isInline() && b.isInline()) {
        if (a.scale_ == b.scale_)
            return a.small_ <=> b.small_;
        if (a.scale_ < b.scale_ && b.scale_ - a.scale_ <= kWideShift)
            return a.small_ * wideTen(int(b.scale_ - a.scale_)) <=> static_cast<__int128>(b.small_);
        if (a.scale_ > b.scale_ && a.scale_ - b.scale_ <= kWideShift)
            return static_cast<__int128>(a.small_) <=> b.small_ * wideTen(int(a.scale_ - b.scale_));
    }
    const mpz_class x = a.unscaled();
    const mpz_class y = b.unscaled();
    int comparison = 0;
    if (a.scale_ == b.scale_)
        comparison = cmp(x, y);
    else if (a.scale_ < b.scale_)
        comparison = cmp(mpz_class(x * powerOfTen(b.scale_ - a.scale_)), y);
    else
        comparison = cmp(x, mpz_class(y * powerOfTen(a.scale_ - b.scale_)));
    return comparison <=> 0;
}

} // namespace tavrin
