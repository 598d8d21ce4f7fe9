/*
 * Splits the text with an anchored pattern, lets Qt's date and time classes judge the parts, and
 * adds the fraction as whole microseconds.
 */
#include "app/modules/home/workbench/strategy/compile/utc_instant.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

namespace tavrin {

std::optional<qint64> UtcInstant::parse(const QString &text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
        "([0-9]{4})-([0-9]{2})-([0-9]{2})[T ]([0-9]{2}):([0-9]{2})(?::([0-9]{2})(?:\\.([0-9]{1,6}))?)?Z")));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    // The pattern checks digits only: 2024-02-30 matches it and is refused here. Missing seconds
    // read as 0.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // Padding on the right keeps the decimal place: ".5" becomes 500000 and no fraction becomes 0.
    const qint64 micros = match.captured(7).leftJustified(6, QLatin1Char('0')).toLongLong();
    return QDateTime(date, time, QTimeZone::utc()).toMSecsSinceEpoch() * 1000 + micros;
}

} // namespace tavrin
