#include "app/utils/format/decimal_text.h"

#include <gmpxx.h>

#include <cmath>
#include <string>

namespace tavrin {

namespace {

// A decimal as unscaled integer and scale (value = unscaled / 10^scale).
struct Scaled {
    mpz_class unscaled;
    qint64 scale = 0;
};

mpz_class tenToThePower(qint64 exponent)
{
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
    return result;
}

Scaled scaledOf(const Decimal &value)
{
    return Scaled{value.unscaled(), value.scale()};
}

// The plain text of unscaled / 10^scale with exactly `scale` decimals.
QString fixedDigits(const mpz_class &unscaled, qint64 scale)
{
    std::string digits = mpz_class(abs(unscaled)).get_str();
    if (scale > 0) {
        const auto places = static_cast<size_t>(scale);
        if (digits.size() <= places)
            digits.insert(0, places + 1 - digits.size(), '0');
        digits.insert(digits.size() - places, 1, '.');
    }
    if (sgn(unscaled) < 0)
        digits.insert(0, 1, '-');
    return QString::fromLatin1(digits);
}

// A computed value is exact whatever its digits: it is built directly, not
// read back through the bounded text reader.
Decimal decimalOf(const mpz_class &unscaled, qint64 scale)
{
    return Decimal::fromScaled(unscaled, scale);
}

// |unscaled| / 10^drop, toward zero, with the remainder's magnitude.
void divideMagnitude(const mpz_class &unscaled, qint64 drop, mpz_class &quotient, mpz_class &remainder)
{
    const mpz_class divisor = tenToThePower(drop);
    const mpz_class magnitude = abs(unscaled);
    mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), magnitude.get_mpz_t(), divisor.get_mpz_t());
}

// The unscaled digits of the value rounded half away from zero at
// `places` places, for a value with more places than that.
mpz_class roundedDigits(const Scaled &value, qint64 places)
{
    mpz_class quotient;
    mpz_class remainder;
    divideMagnitude(value.unscaled, value.scale - places, quotient, remainder);
    // Half away from zero: a remainder of at least half the unit rounds up.
    if (2 * remainder >= tenToThePower(value.scale - places))
        ++quotient;
    if (sgn(value.unscaled) < 0)
        quotient = -quotient; // zero stays unsigned
    return quotient;
}

QString fixedText(const Scaled &value, int decimals)
{
    const qint64 places = decimals < 0 ? 0 : decimals;
    if (value.scale <= places)
        return fixedDigits(value.unscaled * tenToThePower(places - value.scale), places);
    return fixedDigits(roundedDigits(value, places), places);
}

} // namespace

QString decimalFixedText(const Decimal &value, int decimals)
{
    return fixedText(scaledOf(value), decimals);
}

Decimal decimalRounded(const Decimal &value, int decimals)
{
    const qint64 places = decimals < 0 ? 0 : decimals;
    if (value.scale() <= places)
        return value;
    return decimalOf(roundedDigits(scaledOf(value), places), places);
}

Decimal decimalTruncated(const Decimal &value, int decimals)
{
    const Scaled scaled = scaledOf(value);
    const qint64 places = decimals < 0 ? 0 : decimals;
    if (scaled.scale <= places)
        return value;
    mpz_class quotient;
    mpz_class remainder;
    divideMagnitude(scaled.unscaled, scaled.scale - places, quotient, remainder);
    if (sgn(scaled.unscaled) < 0)
        quotient = -quotient;
    return decimalOf(quotient, places);
}

Decimal decimalQuotient(const Decimal &dividend, const Decimal &divisor, int decimals)
{
    return dividend.divide(divisor, decimals < 0 ? 0 : decimals);
}

Decimal decimalAbs(const Decimal &value)
{
    return value.sign() < 0 ? -value : value;
}

double decimalToDouble(const Decimal &value)
{
    return value.toString().toDouble();
}

QString doubleFixedText(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // value = mantissa * 2^exponent with an integral 53-bit mantissa; a
    // negative power of two is a terminating decimal: m * 5^k / 10^k.
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    const auto mantissa = static_cast<long long>(std::ldexp(fraction, 53));
    exponent -= 53;
    Scaled exact;
    exact.unscaled = mpz_class(std::to_string(mantissa), 10);
    if (exponent >= 0) {
        mpz_mul_2exp(exact.unscaled.get_mpz_t(), exact.unscaled.get_mpz_t(), static_cast<mp_bitcnt_t>(exponent));
    } else {
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 5, static_cast<unsigned long>(-exponent));
        exact.unscaled *= power;
        exact.scale = -exponent;
    }
    return fixedText(exact, decimals);
}

QString groupThousands(QStringView plainText)
{
    QString result;
    qsizetype begin = 0;
    if (!plainText.isEmpty() && plainText.front() == u'-') {
        result.append(u'-');
        begin = 1;
    }
    qsizetype end = plainText.indexOf(u'.');
    if (end < 0)
        end = plainText.size();
    const qsizetype digits = end - begin;
    result.reserve(plainText.size() + digits / 3);
    for (qsizetype i = 0; i < digits; ++i) {
        if (i > 0 && (digits - i) % 3 == 0)
            result.append(u',');
        result.append(plainText[begin + i]);
    }
    result.append(plainText.mid(end));
    return result;
}

} // namespace tavrin
