#include "app/utils/date/local_epoch_cache.h"

#include "app/utils/clock/virtual_clock.h"
#include "time_zone_scope.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <chrono>

namespace tavrin {
namespace {

// Runs the test under a zone with summer time.
class LocalEpochCacheTest : public ::testing::Test {
protected:
    test::TimeZoneScope zone{"CET-1CEST,M3.5.0,M10.5.0/3"};
};

QDateTime local(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
}

// One cache through a run of times as a quote feed brings them: each
// answer is Qt's own, across the spring gap, the autumn repeat, jumps of
// months and times given in UTC.
TEST_F(LocalEpochCacheTest, AnswersAsQtDoesThroughSummerTimeChanges)
{
    const char *const walls[] = {
        "2024-01-15T10:00:00.000", "2024-01-15T10:00:01.250", "2024-01-15T23:59:59.999",
        "2024-03-30T23:30:00.000", // three hours before the gap: Qt decides
        "2024-03-31T01:59:59.000", "2024-03-31T02:30:00.000" /* none such */, "2024-03-31T03:00:00.000",
        "2024-03-31T05:00:00.000", "2024-03-31T06:30:00.000", "2024-07-01T12:00:00.000",
        "2024-10-27T01:30:00.000", "2024-10-27T02:30:00.000", "2024-10-27T03:30:00.000",
        "2024-10-27T07:00:00.000", "1969-12-31T23:59:59.500", "2024-07-01T12:00:00.001",
    };
    LocalEpochCache cache;
    for (const char *wall : walls) {
        const QDateTime time = local(wall);
        EXPECT_EQ(cache.epochMs(time), time.toMSecsSinceEpoch()) << wall;
    }
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(1719835200000, QTimeZone::utc());
    EXPECT_EQ(cache.epochMs(utc), 1719835200000);
    EXPECT_EQ(cache.epochMs(QDateTime()), QDateTime().toMSecsSinceEpoch());
}

// A live feed: one second apart over a whole summer-time change, from
// quotes made the way the feed makes them (an instant shown in local time).
TEST_F(LocalEpochCacheTest, FollowsAFeedAcrossTheAutumnChange)
{
    LocalEpochCache cache;
    const qint64 start = QDateTime(QDate(2024, 10, 26), QTime(22, 0), QTimeZone::utc()).toMSecsSinceEpoch();
    for (qint64 ms = start; ms < start + 4 * 3'600'000; ms += 997) {
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(ms);
        ASSERT_EQ(cache.epochMs(time), time.toMSecsSinceEpoch()) << ms;
    }
}

// Offsets and texts of instants, against Qt's own local conversion, in
// zones with and without summer time (a half-hour change among them): a
// walk through two years and minute steps over each change day.
TEST(LocalEpochCacheZones, OffsetsAndTextsAreQtsInEveryZone)
{
    const char *const zones[] = {"UTC", "CET-1CEST,M3.5.0,M10.5.0/3", "America/New_York", "Asia/Shanghai",
                                 "Australia/Lord_Howe", "Asia/Kathmandu"};
    const QString format = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz");
    const qint64 start = QDateTime(QDate(2023, 12, 31), QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
    for (const char *name : zones) {
        test::TimeZoneScope zone(name);
        LocalEpochCache cache;
        auto expectQts = [&](qint64 ms) {
            const QDateTime qt = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
            ASSERT_EQ(cache.offsetMs(ms), qt.offsetFromUtc() * qint64(1000)) << name << ' ' << ms;
            ASSERT_EQ(cache.localText(ms, format), qt.toString(format)) << name << ' ' << ms;
        };
        std::optional<qint64> previousOffset;
        for (qint64 ms = start; ms < start + 2 * 366 * 86'400'000LL; ms += 7 * 3'600'000 + 13 * 60'000 + 7) {
            expectQts(ms);
            const qint64 offset = cache.offsetMs(ms);
            if (previousOffset && *previousOffset != offset) // a change lies behind: walk it by minutes
                for (qint64 at = ms - 8 * 3'600'000; at <= ms; at += 60'000 - 1)
                    expectQts(at);
            previousOffset = offset;
        }
        expectQts(-1);
        expectQts(0);
    }
}

// The system zone changes under a running cache: the cache reads it again
// one second of clock time after its last check, or at once on the notice.
TEST(LocalEpochCacheZones, FollowsAChangeOfTheSystemZone)
{
    using namespace std::chrono_literals;
    const qint64 instant = 1719835200000; // 2024-07-01T12:00:00Z
    const QDateTime wall(QDate(2024, 7, 1), QTime(12, 0), Qt::LocalTime);
    test::TimeZoneScope utc("UTC");
    VirtualClock clock;
    LocalEpochCache cache(&clock);
    ASSERT_EQ(cache.offsetMs(instant), 0);
    {
        test::TimeZoneScope shanghai("Asia/Shanghai");
        clock.advanceBy(999ms);
        EXPECT_EQ(cache.offsetMs(instant), 0) << "read again before a second passed";
        clock.advanceBy(1ms);
        EXPECT_EQ(cache.offsetMs(instant), 8 * 3'600'000);
        EXPECT_EQ(cache.localText(instant, u"HH:mm"), QStringLiteral("20:00"));
        EXPECT_EQ(cache.epochMs(wall), instant - 8 * 3'600'000);
    }
    cache.zoneChanged(); // back in UTC, no time passed
    EXPECT_EQ(cache.offsetMs(instant), 0);
    EXPECT_EQ(cache.epochMs(wall), instant);
}

} // namespace
} // namespace tavrin
