/*
 * Writes date-times in fixed patterns or by their age, which ageMs() takes from the current clock
 * and integer division cuts to whole units. The age-based functions test the largest unit first,
 * so each later branch relies on the earlier ones having failed.
 */
#include "app/utils/date/date_format.h"

#include "app/utils/clock/clock.h"
#include "app/utils/format/key_text.h"

namespace tavrin {

namespace {

constexpr qint64 kMinuteMs = 60 * 1000;
constexpr qint64 kHourMs = 60 * kMinuteMs;
constexpr qint64 kDayMs = 24 * kHourMs;

// The duration from the time to now, in milliseconds (negative for a time
// in the future).
qint64 ageMs(const QDateTime &time)
{
    return Clock::current().nowMs() - time.toMSecsSinceEpoch();
}

QString count(qint64 number, const char *unitKey)
{
    return QString::number(number) + u' ' + keyText(QString::fromLatin1(unitKey));
}

} // namespace

QString formatDateUS(const QDateTime &time)
{
    return time.toString(QStringLiteral("d/MM/yyyy HH:mm:ss"));
}

QString timeAgo(const QDateTime &time)
{
    // Whole units are taken toward zero.
    const qint64 age = ageMs(time);
    const qint64 days = age / kDayMs;
    if (days >= 365)
        return count(days / 365, "timeAgo_year");
    // Days 360 to 364 give 12 months, as a year starts only at 365.
    if (days >= 30)
        return count(days / 30, "timeAgo_month");
    if (days >= 1)
        return count(days, "timeAgo_day");
    const qint64 hours = age / kHourMs;
    if (hours >= 1)
        return count(hours, "timeAgo_hour");
    const qint64 minutes = age / kMinuteMs;
    if (minutes < 1)
        return keyText(QStringLiteral("timeAgo_just"));
    return count(minutes, "timeAgo_minute");
}

QString formattedRelativeTime(const QDateTime &time, RelativeTimeOptions options)
{
    if (!options.relativeModel)
        return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The default options stop here, so the age matters only once longShowTime is cleared.
    if (options.longShowTime)
        return time.toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    // The short form; without `sortShowTime` (never asked for) it is the
    // same.
    const qint64 days = ageMs(time) / kDayMs;
    if (days > 365)
        return time.toString(QStringLiteral("yyyy/MM/dd"));
    if (days >= 2)
        return time.toString(QStringLiteral("MM/dd"));
    // Counts elapsed 24-hour spans, not calendar dates: 23:00 seen two hours later, at 01:00, is
    // day 0 and gets no suffix.
    if (days == 1)
        return time.toString(QStringLiteral("HH:mm")) + QStringLiteral(" yesterday");
    return time.toString(QStringLiteral("HH:mm"));
}

} // namespace tavrin
