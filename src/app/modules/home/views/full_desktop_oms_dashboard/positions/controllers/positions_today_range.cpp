#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_today_range.h"

#include <QDateTime>
#include <QTimeZone>

namespace tavrin {

PositionsTodayRange PositionsTodayRange::around(qint64 nowMs)
{
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs, QTimeZone::systemTimeZone()).date();
    const QDateTime start = today.startOfDay(QTimeZone::systemTimeZone());
    // The next day's start less one millisecond: also right on days of a
    // daylight-saving change.
    const QDateTime next = today.addDays(1).startOfDay(QTimeZone::systemTimeZone());
    return {start.toMSecsSinceEpoch(), next.toMSecsSinceEpoch() - 1};
}

bool PositionsTodayRange::containsFill(const OrderItemDTO &row) const
{
    const std::optional<qint64> time = row.gmtClose ? row.gmtClose : row.gmtOpen;
    return time && contains(*time);
}

} // namespace tavrin
