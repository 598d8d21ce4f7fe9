#pragma once

#include "app/utils/json/json_value.h"

#include <QDate>

namespace tavrin {

// The one demo calendar behind both the period lists and the older API's
// per-day lists: each UTC day has its releases and earnings at fixed hours
// (08:00 to 15:30 UTC, so every zone from UTC-8 to UTC+8 files them under
// the same day). Over a week the days hold none, a few and more than a day
// card shows, so a 25-day window holds over 100 events. Every economic
// level comes, and a missing one; some figures are empty, "--" or carry
// units.
class DemoCalendar {
public:
    // With eventsPerDay above 0 every day has exactly that many events of
    // each kind (the bench's calendar).
    explicit DemoCalendar(qint64 eventsPerDay = 0) : eventsPerDay_(eventsPerDay) {}

    // The events at or after startMs and before endMs, by time (at most 400
    // days).
    JsonArray releasesBetween(qint64 startMs, qint64 endMs) const;
    JsonArray earningsBetween(qint64 startMs, qint64 endMs) const;
    // The day's events as the older API writes them ("date" the day's text,
    // "total" the day's count).
    JsonArray releasesOfDay(const QDate &day) const;
    JsonArray earningsOfDay(const QDate &day) const;

    int releaseCount(const QDate &day) const;
    int earningsCount(const QDate &day) const;

private:
    qint64 eventsPerDay_;
};

} // namespace tavrin
