#pragma once

#include <QDateTime>

namespace tavrin {

// The start of the day, hour or minute of a date-time, in its own time
// (local or UTC). The fields are subtracted as one elapsed duration, so on
// a day with a daylight-saving change a local date-time aligns to a point
// that differs from local midnight by the size of the change.
QDateTime alignToDay(const QDateTime &time);
QDateTime alignToHour(const QDateTime &time);
QDateTime alignToMinute(const QDateTime &time);

} // namespace tavrin
