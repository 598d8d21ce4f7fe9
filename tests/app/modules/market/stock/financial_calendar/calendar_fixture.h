#pragma once

#include "app/data/providers/api_provider_fixture.h"
#include "app/data/providers/api_provider_old.h"
#include "app/data/providers/http_util_old.h"
#include "app/utils/clock/virtual_clock.h"

#include <QDate>
#include <QTimeZone>
#include <QList>

#include <memory>

namespace tavrin::test {

// Sets the process's time zone for one test and puts the old one back.
class PinnedZone {
public:
    explicit PinnedZone(const char *zone);
    ~PinnedZone();

private:
    QByteArray previous_;
    bool hadPrevious_;
};

// The calendar's controllers against the local back end: a scripted
// calendar served on the two period operations (both bounds included, as a
// server may do) and the two per-day operations, in Berlin's zone (which
// changes its clocks on 30 March 2025), on a clock standing at noon of
// 25 March 2025.
class CalendarFixture : public ApiProviderFixture {
protected:
    struct Event {
        qint64 ms;
        QString name;
    };

    void SetUp() override;
    void TearDown() override;

    // The clock's day.
    static inline const QDate today{2025, 3, 25};

    // The events the period operations answer from, in this order.
    void setEvents(QList<Event> events) { events_ = std::move(events); }
    // Each of the day's events at local hours from 09:00.
    static QList<Event> eventsOn(const QDate &day, int count, const QString &prefix = QStringLiteral("e"));
    // The answer total written instead of the true count; none: no total.
    void setTotal(std::optional<qint64> total) { total_ = total; totalSet_ = true; }
    // Every period answer fails with HTTP 500.
    bool failing = false;
    // The per-day answers are no list.
    bool dayUnreadable = false;

    struct Asked {
        qint64 page;
        qint64 startMs;
        qint64 endMs;
    };
    QList<Asked> asked;
    QList<QString> daysAsked;
    // Runs the event loop until the condition holds (false after 10 s).
    static bool settle(const std::function<bool()> &condition);

    PinnedZone zone{"Europe/Berlin"};
    VirtualClock calendarClock{QDateTime(QDate(2025, 3, 25), QTime(12, 0)).toMSecsSinceEpoch()};
    Clock::Override useCalendarClock{calendarClock};
    std::unique_ptr<HttpUtilOld> oldHttp;

private:
    QList<Event> events_;
    std::optional<qint64> total_;
    bool totalSet_ = false;
};

} // namespace tavrin::test
