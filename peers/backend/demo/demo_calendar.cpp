/*
 * Makes up economic releases and company earnings by arithmetic on the day number, with no events
 * stored between calls. The day picks how many events there are and which table rows they use, and
 * an event's place in the day gives its time. The period lists walk the days and keep what falls
 * in the window, while the per-day lists write a whole day in the older form. Both go through the
 * same item builders, so they agree on the events.
 */
#include "backend/demo/demo_calendar.h"

#include "backend/demo/demo_instrument.h"

#include <QDateTime>
#include <QTimeZone>

#include <array>

namespace tavrin {

namespace {

constexpr qint64 calendarDayMs = 24 * 3600 * 1000;
// Bounds the walk in between(), so that a huge window ends after 400 days.
constexpr qint64 maxDays = 400;

struct Release {
    const char *country;
    const char *name;
    const char *value;
    const char *forecast;
    const char *previous;
};

// Released, forecast and previous figures, some empty, some below zero.
constexpr std::array<Release, 8> releases{{
    {"US", "Initial Jobless Claims", "218K", "220K", "231K"},
    {"EU", "CPI (YoY)", "2.4%", "2.5%", "2.9%"},
    {"GB", "GDP (QoQ)", "-0.3%", "0.1%", "0.2%"},
    {"JP", "Trade Balance", "0.1%", "", "-0.4%"},
    {"CN", "Industrial Production", "", "5.2%", "4.8%"},
    {"AU", "Employment Change", "0", "15.0K", ""},
    {"CA", "Retail Sales (MoM)", "0.7%", "0.4%", "-0.1%"},
    {"DE", "ZEW Economic Sentiment", "-12.8", "-10.0", "-22.5"},
}};

struct Earnings {
    const char *ticker;
    const char *eps;
    const char *previousEps;
    const char *revenue;
    const char *previousRevenue;
    const char *cap;
};

// EPS and revenue against the previous release, with units and "--".
constexpr std::array<Earnings, 6> earnings{{
    {"AAPL", "2.10", "1.88", "117.2B", "89.5B", "2.9T"},
    {"MSFT", "2.93", "2.93", "62.0B", "56.5B", "3.1T"},
    {"JPM", "3.97", "4.33", "39.9B", "38.3B", "490B"},
    {"LS001", "--", "0.45", "2.1B", "950M", "18.2B"},
    {"LS002", "-0.12", "-0.30", "--", "410M", "6.4B"},
    {"LS003", "1.25", "1.10", "", "1.9B", ""},
}};

// Events of the day d (days since the epoch) by weekday: none, a few and
// more than five.
constexpr std::array<int, 7> releasesByWeekday{0, 3, 8, 2, 12, 1, 5};
// Index 0 is a Thursday, as 1 January 1970 was: here Thursdays have 3 events, Fridays none and
// Tuesdays 10.
constexpr std::array<int, 7> earningsByWeekday{3, 0, 8, 1, 2, 10, 6};

qint64 dayIndex(const QDate &day)
{
    return QDate(1970, 1, 1).daysTo(day);
}

// A positive fixed count overrides the pattern. The double remainder keeps the index within 0 to 6
// for days before 1970 too: day -1 gives (-1 + 7) % 7 = 6, a Wednesday.
int perDay(qint64 index, const std::array<int, 7> &pattern, qint64 fixed)
{
    return fixed > 0 ? int(fixed) : pattern[std::size_t(((index % 7) + 7) % 7)];
}

// The i-th event's time of day: from 08:00 UTC in steps of 15 minutes.
qint64 eventMs(const QDate &day, int i)
{
    // There are 31 slots, so i = 30 falls at 15:30 and i = 31 starts again at 08:00.
    return QDateTime(day, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch() + 8 * 3600 * 1000
           + qint64(i % 31) * 15 * 60 * 1000;
}

// Must use the same slots as eventMs(), or the two forms would give one event different times.
QString timeText(int i)
{
    return QTime(8, 0).addSecs((i % 31) * 15 * 60).toString(QStringLiteral("HH:mm"));
}

JsonObject releaseItem(const QDate &day, int i, bool older, int total)
{
    // Each day starts one row further on: day 10 begins at row 2, and its eighth event takes row
    // (10 + 7) % 8 = 1.
    const Release &release = releases[std::size_t((dayIndex(day) + i) % qint64(releases.size()))];
    JsonObject item;
    if (older) {
        item.append(QStringLiteral("date"), day.toString(Qt::ISODate));
        item.append(QStringLiteral("time"), timeText(i));
    } else {
        item.append(QStringLiteral("date"), eventMs(day, i));
    }
    item.append(QStringLiteral("country"), QString::fromLatin1(release.country));
    // Low, medium, high, and one without a level.
    const int level = i % 4;
    // The older form writes the level as text and keeps the key, with an empty text, when there is
    // none; the newer one writes a number and leaves the key out. Event 2 gets level 3, and event
    // 3 gets none.
    if (older)
        item.append(QStringLiteral("level"), level == 3 ? QString() : QString::number(level + 1));
    else if (level != 3)
        item.append(QStringLiteral("level"), qint64(level + 1));
    item.append(QStringLiteral("name"), QString::fromLatin1(release.name));
    item.append(QStringLiteral("value"), QString::fromLatin1(release.value));
    item.append(QStringLiteral("forecastValue"), QString::fromLatin1(release.forecast));
    item.append(QStringLiteral("previousValue"), QString::fromLatin1(release.previous));
    if (older)
        item.append(QStringLiteral("total"), qint64(total));
    return item;
}

JsonObject earningsItem(const QDate &day, int i, bool older, int total)
{
    const Earnings &entry = earnings[std::size_t((dayIndex(day) + i) % qint64(earnings.size()))];
    // A ticker that the venue does not list gives null, and the ticker itself then serves as the
    // name.
    const DemoInstrument *company = DemoInstruments::find(QString::fromLatin1(entry.ticker));
    const QString ticker = QString::fromLatin1(entry.ticker);
    JsonObject item;
    item.append(QStringLiteral("date"), older ? JsonValue(day.toString(Qt::ISODate)) : JsonValue(eventMs(day, i)));
    item.append(QStringLiteral("name"), company ? company->fullName : ticker);
    item.append(QStringLiteral("logo"), DemoInstruments::logo(ticker));
    if (older)
        item.append(QStringLiteral("ticker"), ticker);
    item.append(QStringLiteral("earnings"), QString::fromLatin1(entry.eps));
    item.append(QStringLiteral("earningsPrevious"), QString::fromLatin1(entry.previousEps));
    item.append(QStringLiteral("revenue"), QString::fromLatin1(entry.revenue));
    item.append(QStringLiteral("revenuePrevious"), QString::fromLatin1(entry.previousRevenue));
    item.append(QStringLiteral("value"), QString::fromLatin1(entry.cap));
    if (older)
        item.append(QStringLiteral("isBefore"), i % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    item.append(QStringLiteral("country"), QStringLiteral("US"));
    if (older)
        item.append(QStringLiteral("total"), qint64(total));
    return item;
}

// Collects the events from startMs up to but not including endMs, so two windows that meet at a
// moment share no event. count gives a day's number of events, and make builds the item of its
// i-th one.
template <typename Count, typename Make>
JsonArray between(qint64 startMs, qint64 endMs, Count count, Make make)
{
    JsonArray items;
    if (endMs <= startMs)
        return items;
    const QDate first = QDateTime::fromMSecsSinceEpoch(startMs, QTimeZone::utc()).date();
    for (QDate day = first; dayIndex(day) - dayIndex(first) < maxDays; day = day.addDays(1)) {
        // The day's first event is its earliest, so once that one reaches endMs, neither this day
        // nor a later one can add anything.
        if (eventMs(day, 0) >= endMs)
            break;
        const int events = count(day);
        for (int i = 0; i < events; ++i) {
            const qint64 at = eventMs(day, i);
            // The first day may begin before the window: with startMs at 09:00, its events 0 to 3,
            // from 08:00 to 08:45, are passed over.
            if (at >= startMs && at < endMs)
                items.append(make(day, i));
        }
    }
    return items;
}

} // namespace

int DemoCalendar::releaseCount(const QDate &day) const
{
    return perDay(dayIndex(day), releasesByWeekday, eventsPerDay_);
}

int DemoCalendar::earningsCount(const QDate &day) const
{
    return perDay(dayIndex(day), earningsByWeekday, eventsPerDay_);
}

// The total of 0 passed here is not written, because the newer form has no such field.
JsonArray DemoCalendar::releasesBetween(qint64 startMs, qint64 endMs) const
{
    return between(startMs, endMs, [this](const QDate &day) { return releaseCount(day); },
                   [](const QDate &day, int i) { return releaseItem(day, i, false, 0); });
}

JsonArray DemoCalendar::earningsBetween(qint64 startMs, qint64 endMs) const
{
    return between(startMs, endMs, [this](const QDate &day) { return earningsCount(day); },
                   [](const QDate &day, int i) { return earningsItem(day, i, false, 0); });
}

// The count is taken first because each item repeats the day's total; a day without events gives
// an empty array.
JsonArray DemoCalendar::releasesOfDay(const QDate &day) const
{
    JsonArray items;
    const int total = releaseCount(day);
    for (int i = 0; i < total; ++i)
        items.append(releaseItem(day, i, true, total));
    return items;
}

JsonArray DemoCalendar::earningsOfDay(const QDate &day) const
{
    JsonArray items;
    const int total = earningsCount(day);
    for (int i = 0; i < total; ++i)
        items.append(earningsItem(day, i, true, total));
    return items;
}

} // namespace tavrin
