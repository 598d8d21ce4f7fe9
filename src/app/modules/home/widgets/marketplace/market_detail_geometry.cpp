/*
 * Turns a stored date-time into the day shown to the reader, trying the format with milliseconds
 * before the plain one.
 */
#include "app/modules/home/widgets/marketplace/market_detail_geometry.h"

#include <QDateTime>

namespace tavrin {

QString MarketDetailGeometry::dateText(const QString &updatedAt, const QTimeZone &zone)
{
    QDateTime time = QDateTime::fromString(updatedAt, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(updatedAt, Qt::ISODate);
    if (!time.isValid())
        return updatedAt;
    // The zone is applied before the day is taken: 23:30 UTC is already the next day at UTC+8.
    const QDate day = time.toTimeZone(zone).date();
    return QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month(), 2, 10, QLatin1Char('0')).arg(day.day(), 2, 10, QLatin1Char('0'));
}

} // namespace tavrin
