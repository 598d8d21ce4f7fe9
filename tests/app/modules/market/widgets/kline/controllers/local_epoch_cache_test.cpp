#include "app/modules/market/widgets/kline/controllers/local_epoch_cache.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace tavrin {
namespace {

// Runs the test under a zone with summer time, then puts the zone back.
class LocalEpochCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char *zone = std::getenv("TZ"))
            saved = zone;
        setZone("CET-1CEST,M3.5.0,M10.5.0/3");
    }
    void TearDown() override
    {
        if (saved)
            setZone(saved->c_str());
        else {
            unsetenv("TZ");
            tzset();
        }
    }
    static void setZone(const char *zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

    std::optional<std::string> saved;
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

} // namespace
} // namespace tavrin
