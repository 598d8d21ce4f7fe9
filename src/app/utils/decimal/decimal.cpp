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

char16_t unit(char16_t c) { return c; }
char16_t unit(char c) { return static_cast<unsigned char>(c); }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

struct ParsedDecimal {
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
// reader in parseChars then reads (and refuses where it must). The result
// is the one that reader gives: the digits as one integer, its trailing
// zeros dropped while there are fraction digits to drop them from.
template <typename Char>
bool parsePlainChars(const Char *text, qsizetype size, mpz_class &unscaled, qint64 &scale)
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
    unscaled = mpzFromUint64(value);
    if (negative)
        mpz_neg(unscaled.get_mpz_t(), unscaled.get_mpz_t());
    scale = fractionDigits;
    return true;
}

// Reads the text, or says why it is refused: the grammar, or a value beyond
// the bounds. The bounds are checked on the digit counts, before any
// big-number work, so a refusal costs one pass over the text.
template <typename Char>
ParseOutcome parseChars(const Char *text, qsizetype size)
{
    ParsedDecimal plain;
    if (parsePlainChars(text, size, plain.unscaled, plain.scale))
        return {std::move(plain), Refusal::notDecimal};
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
        parsed.unscaled = mpzFromUint64(value);
    } else {
        std::string buffer(static_cast<size_t>(digits), '0');
        for (qsizetype k = first; k <= last; ++k)
            buffer[static_cast<size_t>(k - first)] = static_cast<char>(digitAt(k));
        parsed.unscaled.set_str(buffer, 10);
    }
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

Decimal::Decimal(mpz_class unscaled, qint64 scale)
    : unscaled_(std::move(unscaled)), scale_(scale)
{
    normalise();
}

void Decimal::normalise()
{
    if (sgn(unscaled_) == 0) {
        scale_ = 0;
        return;
    }
    if (scale_ > 0 && mpz_divisible_ui_p(unscaled_.get_mpz_t(), 10)) {
        const mpz_class ten(10);
        auto removed = static_cast<qint64>(mpz_remove(unscaled_.get_mpz_t(), unscaled_.get_mpz_t(), ten.get_mpz_t()));
        if (removed > scale_) { // the integral part's zeros go back
            unscaled_ *= powerOfTen(removed - scale_);
            removed = scale_;
        }
        scale_ -= removed;
    }
}

Decimal Decimal::parse(QStringView text)
{
    ParseOutcome parsed = parseChars(text.utf16(), text.size());
    if (!parsed.value)
        throwRefused(parsed.refusal, logExcerpt(text, kShown));
    Decimal result;
    result.unscaled_ = std::move(parsed.value->unscaled);
    result.scale_ = parsed.value->scale;
    return result;
}

Decimal Decimal::parse(QByteArrayView latin1)
{
    ParseOutcome parsed = parseChars(latin1.data(), latin1.size());
    if (!parsed.value)
        throwRefused(parsed.refusal, logExcerptOfLatin1(latin1, kShown));
    Decimal result;
    result.unscaled_ = std::move(parsed.value->unscaled);
    result.scale_ = parsed.value->scale;
    return result;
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
    Decimal result;
    result.unscaled_ = mpzFromInt64(value);
    return result;
}

QString Decimal::toString() const
{
    if (scale_ == 0)
        return QString::fromLatin1(unscaled_.get_str());
    std::string digits = mpz_class(abs(unscaled_)).get_str();
    const auto scale = static_cast<size_t>(scale_);
    if (digits.size() <= scale)
        digits.insert(0, scale + 1 - digits.size(), '0');
    digits.insert(digits.size() - scale, 1, '.');
    if (sign() < 0)
        digits.insert(0, 1, '-');
    return QString::fromLatin1(digits);
}

std::optional<qint64> Decimal::truncatedToInt64() const
{
    mpz_class integral = unscaled_;
    if (scale_ > 0)
        mpz_tdiv_q(integral.get_mpz_t(), unscaled_.get_mpz_t(), powerOfTen(scale_).get_mpz_t());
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
    result.unscaled_ = -result.unscaled_;
    return result;
}

Decimal operator+(const Decimal &a, const Decimal &b)
{
    if (a.scale_ == b.scale_)
        return Decimal(a.unscaled_ + b.unscaled_, a.scale_);
    if (a.scale_ < b.scale_)
        return Decimal(a.unscaled_ * powerOfTen(b.scale_ - a.scale_) + b.unscaled_, b.scale_);
    return Decimal(a.unscaled_ + b.unscaled_ * powerOfTen(a.scale_ - b.scale_), a.scale_);
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    return a + (-b);
}

Decimal operator*(const Decimal &a, const Decimal &b)
{
    return Decimal(a.unscaled_ * b.unscaled_, a.scale_ + b.scale_);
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
    const mpz_class numerator = unscaled_ * powerOfTen(divisor.scale_);
    const mpz_class denominator = divisor.unscaled_ * powerOfTen(scale_);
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
    int comparison = 0;
    if (a.scale_ == b.scale_)
        comparison = cmp(a.unscaled_, b.unscaled_);
    else if (a.scale_ < b.scale_)
        comparison = cmp(mpz_class(a.unscaled_ * powerOfTen(b.scale_ - a.scale_)), b.unscaled_);
    else
        comparison = cmp(a.unscaled_, mpz_class(b.unscaled_ * powerOfTen(a.scale_ - b.scale_)));
    return comparison <=> 0;
}

} // namespace tavrin
