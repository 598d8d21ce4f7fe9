/*
 * Divides decimal texts, shortens a value to a compact count and derives a tenfold unit from a
 * value's last decimal place.
 */
#include "app/utils/format/num_util.h"

#include "app/utils/format/decimal_text.h"

#include <cmath>

namespace tavrin {

Decimal divDecStr(QStringView dividend, QStringView divisor)
{
    const Decimal a = Decimal::parse(dividend);
    const Decimal b = Decimal::parse(divisor);
    // Returned here because decimalQuotient would throw for a zero divisor.
    if (b.isZero())
        return Decimal();
    return decimalQuotient(a, b, 10);
}

QString formatDecimalShort(const std::optional<Decimal> &value)
{
    if (!value)
        return QStringLiteral("0");
    // The sign is dropped: -1500 gives "1.5K+".
    const double magnitude = std::fabs(decimalToDouble(*value));
    if (magnitude >= 1e9)
        return doubleFixedText(magnitude / 1e9, 1) + QStringLiteral("B+");
    if (magnitude >= 1e6)
        return doubleFixedText(magnitude / 1e6, 1) + QStringLiteral("M+");
    if (magnitude >= 1e3)
        return doubleFixedText(magnitude / 1e3, 1) + QStringLiteral("K+");
    return doubleFixedText(magnitude, 0);
}

Decimal minUnit(const Decimal &value)
{
    const QString plain = value.toString();
    const qsizetype point = plain.indexOf(u'.');
    if (point < 0)
        return Decimal::fromInt64(10);
    const qsizetype places = plain.size() - point - 1;
    // The exponent is one above that of the last digit: 0.25 has two places, so 1 - 2 gives 1e-1.
    return Decimal::parse(QStringLiteral("1e%1").arg(1 - places));
}

} // namespace tavrin
