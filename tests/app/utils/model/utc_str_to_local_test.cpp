#include "app/utils/model/utc_str_to_local.h"

#include "app/utils/model/utc_str_to_epoch_ms.h"

#include "scoped_time_zone.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace tavrin {
namespace {

constexpr qint64 kNowMs = 1717000000123;

QDateTime fixedNow()
{
    return QDateTime::fromMSecsSinceEpoch(kNowMs, Qt::UTC);
}

TEST(UtcStrToLocalTest, ReadsSecondsUpToTenCharactersAndMillisecondsBeyond)
{
    test::ScopedTimeZone zone("UTC");
    const struct {
        const char16_t *text;
        qint64 ms;
    } cases[] = {
        {u"1700000000", 1700000000000},
        {u"1700000000123", 1700000000123},
        {u"0", 0},
        {u"-1", -1000},
        {u"+5", 5000},
        {u"9999999999", 9999999999000},
        {u"12345678901", 12345678901},           // 11 characters: milliseconds
        {u"-123456789", -123456789000},          // 10 characters with the sign: seconds
        {u"-8640000000000000", -8640000000000000}, // the earliest instant held
        {u"", kNowMs},
        {u"2024-01-01", kNowMs},
        {u"1700000000.0", kNowMs},
        {u" 1700000000", kNowMs},
        {u"-", kNowMs},
        {u"0x10", kNowMs},
        {u"8640000000000001", kNowMs},           // beyond the range of instants
        {u"99999999999999999999999", kNowMs},    // beyond 64 bits
    };
    for (const auto &c : cases) {
        const QStringView text(c.text);
        SCOPED_TRACE(text.toString().toStdString());
        const QDateTime local = utcStrToLocal(text, fixedNow);
        EXPECT_EQ(local.toMSecsSinceEpoch(), c.ms);
        EXPECT_EQ(local.timeSpec(), Qt::LocalTime);
        EXPECT_EQ(utcStrToEpochMs(text, fixedNow), c.ms) << "kept as an instant";
    }
}

TEST(UtcStrToLocalTest, LocalTimeIsTheSameInstantInAnyZone)
{
    for (const char *zone : {"UTC", "Asia/Shanghai", "America/New_York"}) {
        SCOPED_TRACE(zone);
        test::ScopedTimeZone pinned(zone);
        const QDateTime local = utcStrToLocal(u"1700000000");
        EXPECT_EQ(local.toMSecsSinceEpoch(), 1700000000000);
        EXPECT_EQ(local.toUTC().toString(Qt::ISODate).toStdString(), "2023-11-14T22:13:20Z");
        EXPECT_EQ(local, local.toTimeZone(QTimeZone(QByteArrayLiteral("Asia/Shanghai"))));
    }
    test::ScopedTimeZone shanghai("Asia/Shanghai");
    EXPECT_EQ(utcStrToLocal(u"1700000000").toString(Qt::ISODate).toStdString(), "2023-11-15T06:13:20");
}

TEST(UtcStrToLocalTest, FallsBackToTheSystemClockWithoutASource)
{
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime read = utcStrToLocal(u"");
    EXPECT_LE(before, read);
    EXPECT_LE(read, QDateTime::currentDateTime());
}

} // namespace
} // namespace tavrin
