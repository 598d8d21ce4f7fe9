/*
 * Checks two pure time functions: whether a tick belongs to a later candle than the last one, and
 * where the candle holding a given time starts. Both tables are run under three local zones, and
 * the expected values stay the same because bars are cut in UTC.
 */
#include "app/modules/market/widgets/kline/controllers/kline_bar_time.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace tavrin {
namespace {

qint64 utc(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toMSecsSinceEpoch();
}

// Runs the body with the process's local zone set to zone.
class LocalZone {
public:
    // The old value is read in the initializer, before TZ is overwritten. tzset() makes the C
    // library take up the new zone.
    explicit LocalZone(const char *zone) : previous_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        qputenv("TZ", previous_);
        tzset();
    }

private:
    QByteArray previous_;
};

// last is the start of the current candle, and rolls tells whether tick needs a new one.
struct RollCase {
    KlineTypeEnum period;
    const char *last;
    const char *tick;
    bool rolls;
};

// Rows mostly come in pairs on either side of a boundary. A four-hour candle from 04:00 still
// holds 07:59:59.999 and rolls at 08:00; a week from Monday 4 March holds Sunday the 10th and
// rolls on Monday the 11th.
const RollCase rollCases[] = {
    {KlineTypeEnum::oneMinute, "2024-05-06T10:00:00Z", "2024-05-06T10:00:59.900Z", false},
    {KlineTypeEnum::oneMinute, "2024-05-06T10:00:00Z", "2024-05-06T10:01:00.000Z", true},
    {KlineTypeEnum::fortHour, "2024-05-06T04:00:00Z", "2024-05-06T07:59:59.999Z", false},
    {KlineTypeEnum::fortHour, "2024-05-06T04:00:00Z", "2024-05-06T08:00:00Z", true},
    // Days by UTC date, across the spring clock changes of both zones.
    {KlineTypeEnum::oneDay, "2024-03-10T00:00:00Z", "2024-03-10T23:59:59.999Z", false},
    {KlineTypeEnum::oneDay, "2024-03-10T00:00:00Z", "2024-03-11T00:00:00Z", true},
    {KlineTypeEnum::oneDay, "2024-03-30T00:00:00Z", "2024-03-31T03:00:00Z", true},
    {KlineTypeEnum::oneWeek, "2024-03-04T00:00:00Z", "2024-03-10T23:59:59Z", false},
    {KlineTypeEnum::oneWeek, "2024-03-04T00:00:00Z", "2024-03-11T00:00:00Z", true},
    {KlineTypeEnum::oneMonth, "2024-03-01T00:00:00Z", "2024-03-31T23:59:59Z", false},
    {KlineTypeEnum::oneMonth, "2024-12-01T00:00:00Z", "2025-01-01T00:00:00Z", true},
    {KlineTypeEnum::oneYear, "2024-01-01T00:00:00Z", "2024-12-31T23:59:59Z", false},
    {KlineTypeEnum::oneYear, "2024-01-01T00:00:00Z", "2025-01-01T00:00:00Z", true},
};

struct StartCase {
    KlineTypeEnum period;
    const char *time;
    const char *start;
};

// The 23:30 times are already the next day in Shanghai. Sunday 10 March 23:30 UTC is Monday 07:30
// there, so a start worked out in local time would land in the wrong week. A real-time point has
// no bar to round to and keeps its milliseconds.
const StartCase startCases[] = {
    {KlineTypeEnum::oneMinute, "2024-05-06T10:00:59.900Z", "2024-05-06T10:00:00Z"},
    {KlineTypeEnum::fortHour, "2024-03-10T07:30:00Z", "2024-03-10T04:00:00Z"},
    {KlineTypeEnum::oneDay, "2024-03-10T23:30:00Z", "2024-03-10T00:00:00Z"},
    {KlineTypeEnum::oneWeek, "2024-03-10T23:30:00Z", "2024-03-04T00:00:00Z"},
    {KlineTypeEnum::oneMonth, "2024-03-31T23:30:00Z", "2024-03-01T00:00:00Z"},
    {KlineTypeEnum::oneYear, "2024-03-31T23:30:00Z", "2024-01-01T00:00:00Z"},
    {KlineTypeEnum::realTime, "2024-03-31T23:30:00.123Z", "2024-03-31T23:30:00.123Z"},
};

TEST(KlineBarTime, RollsAndBarStartsAreUtcWhateverTheLocalZone)
{
    for (const char *zone : {"UTC", "Asia/Shanghai", "America/New_York"}) {
        // Has to be a named object: a temporary would restore the zone at the end of this
        // statement, before the loops run.
        const LocalZone local(zone);
        for (const RollCase &c : rollCases)
            EXPECT_EQ(isDifferentCandle(utc(c.last), utc(c.tick), c.period), c.rolls)
                << zone << ' ' << c.last << " -> " << c.tick;
        for (const StartCase &c : startCases)
            EXPECT_EQ(klineBarStart(utc(c.time), c.period), utc(c.start)) << zone << ' ' << c.time;
    }
}

} // namespace
} // namespace tavrin
