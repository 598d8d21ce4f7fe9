/*
 * Cuts a date-time down to a unit by subtracting the clock fields below it, with sinceMinute()
 * giving the part all three functions share.
 */
#include "app/utils/date/datetime_util.h"

namespace tavrin {

namespace {

constexpr qint64 kSecondMs = 1000;
constexpr qint64 kMinuteMs = 60 * kSecondMs;
constexpr qint64 kHourMs = 60 * kMinuteMs;

qint64 sinceMinute(const QTime &clock)
{
    return clock.msec() + clock.second() * kSecondMs;
}

} // namespace

QDateTime alignToDay(const QDateTime &time)
{
    const QTime clock = time.time();
    // Without a clock change, 14:07:09.250 loses 9250 + 420000 + 50400000 ms, which leaves 00:00.
    return time.addMSecs(-(sinceMinute(clock) + clock.minute() * kMinuteMs + clock.hour() * kHourMs));
}

QDateTime alignToHour(const QDateTime &time)
{
    const QTime clock = time.time();
    return time.addMSecs(-(sinceMinute(clock) + clock.minute() * kMinuteMs));
}

QDateTime alignToMinute(const QDateTime &time)
{
    return time.addMSecs(-sinceMinute(time.time()));
}

} // namespace tavrin
