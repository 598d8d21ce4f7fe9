#include "app/utils/tween/decimal_tween.h"

#include <QLocale>
#include <QString>

#include <cmath>

namespace tavrin {

namespace {

// The exact value of the shortest text that reads back as t (0 < t < 1).
// Built from the digits and the exponent rather than parsed, so that a tiny
// progress such as 5e-324 is not refused for its number of places.
Decimal progressDecimal(double t)
{
    const QString text = QString::number(t, 'e', QLocale::FloatingPointShortest);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    QString digits = text.left(e);
    digits.remove(QLatin1Char('.'));
    const qint64 exponent = text.mid(e + 1).toLongLong();
    // d.ddd x 10^exponent = dddd x 10^(exponent - (digits - 1)).
    const qint64 scale = qint64(digits.size() - 1) - exponent;
    return Decimal::fromScaled(mpz_class(digits.toStdString()), scale);
}

} // namespace

Decimal DecimalTween::lerp(double t) const
{
    if (t <= 0)
        return begin_;
    if (!(t < 1))
        return end_;
    return begin_ + (end_ - begin_) * progressDecimal(t);
}

} // namespace tavrin
