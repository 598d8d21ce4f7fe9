/*
 * Checks cutting times to the hour, minute or day and writing them as dates or as ages. A fixed
 * virtual clock supplies the present and a fixed zone the local time, so the expected texts depend
 * on neither the machine's clock nor its zone. A translator with short words lets the age texts be
 * compared whole.
 */
#include "app/utils/date/date_format.h"
#include "app/utils/date/datetime_util.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/utils/format/key_text_test_translator.h"
#include "time_zone_scope.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

constexpr qint64 kMinute = 60'000;
constexpr qint64 kHour = 60 * kMinute;
// A span of 24 elapsed hours, not a calendar day.
constexpr qint64 kDay = 24 * kHour;

class DateFormatTest : public ::testing::Test {
protected:
    // 2024-03-05T14:07:09.250Z
    VirtualClock clock{1709647629250};
    // Declared after the clock, so the override ends before the clock is destroyed.
    Clock::Override useClock{clock};
    test::TimeZoneScope zone{"UTC"};
    const test::KeyTextTestTranslator translator{{
        {QStringLiteral("timeAgo_year"), QStringLiteral("years")},
        {QStringLiteral("timeAgo_month"), QStringLiteral("months")},
        {QStringLiteral("timeAgo_day"), QStringLiteral("days")},
        {QStringLiteral("timeAgo_hour"), QStringLiteral("hours")},
        {QStringLiteral("timeAgo_minute"), QStringLiteral("minutes")},
        {QStringLiteral("timeAgo_just"), QStringLiteral("just now")},
    }};

    // A negative age gives a time in the future.
    QDateTime ago(qint64 ms) const { return QDateTime::fromMSecsSinceEpoch(clock.nowMs() - ms, Qt::LocalTime); }
};

TEST_F(DateFormatTest, AlignCutsTheFieldsOfTheTime)
{
    // Every field below the hour is set, milliseconds included, so any part left uncut would make
    // the comparison fail.
    const QDateTime t(QDate(2024, 3, 5), QTime(10, 59, 59, 999), Qt::LocalTime);
    EXPECT_EQ(alignToHour(t), QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::LocalTime));
    EXPECT_EQ(alignToMinute(t), QDateTime(QDate(2024, 3, 5), QTime(10, 59), Qt::LocalTime));
    EXPECT_EQ(alignToDay(t), QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime));
    const QDateTime utc(QDate(2024, 3, 5), QTime(23, 30, 1), Qt::UTC);
    EXPECT_EQ(alignToDay(utc), QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(alignToDay(utc).timeSpec(), Qt::UTC);
}

TEST_F(DateFormatTest, AlignToDaySubtractsElapsedTimeAcrossDaylightSaving)
{
    const test::TimeZoneScope berlin("Europe/Berlin");
    // Clocks went from 02:00 to 03:00 that night: noon is 11 elapsed hours
    // after midnight, so subtracting 12 hours lands on 23:00 the day before.
    const QDateTime noon(QDate(2024, 3, 31), QTime(12, 0), Qt::LocalTime);
    EXPECT_EQ(alignToDay(noon), QDateTime(QDate(2024, 3, 30), QTime(23, 0), Qt::LocalTime));
}

TEST_F(DateFormatTest, FormatDateUs)
{
    // The day has no leading zero, while the month has one.
    EXPECT_EQ(formatDateUS(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::LocalTime)),
              QStringLiteral("5/03/2024 14:07:09"));
    EXPECT_EQ(formatDateUS(QDateTime(QDate(2024, 12, 25), QTime(0, 0, 0), Qt::LocalTime)),
              QStringLiteral("25/12/2024 00:00:00"));
}

TEST_F(DateFormatTest, TimeAgoTakesWholeUnits)
{
    // Units are whole divisions by 365 and 30 days: 364 days make 12 months, 365 make a year, and
    // 59 days are still one month. Future times read as just now.
    const struct {
        qint64 age;
        const char *expected;
    } cases[] = {
        {400 * kDay, "1 years"},   {365 * kDay, "1 years"},    {364 * kDay, "12 months"}, {731 * kDay, "2 years"},
        {59 * kDay, "1 months"},   {61 * kDay, "2 months"},    {30 * kDay, "1 months"},   {29 * kDay, "29 days"},
        {kDay, "1 days"},          {kDay - 1, "23 hours"},     {90 * kMinute, "1 hours"}, {kHour, "1 hours"},
        {kHour - 1, "59 minutes"}, {kMinute, "1 minutes"},     {59'999, "just now"},      {0, "just now"},
        {-5 * kDay, "just now"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.age);
        EXPECT_EQ(timeAgo(ago(c.age)), QString::fromLatin1(c.expected));
    }
}

TEST_F(DateFormatTest, FormattedRelativeTimeChoosesThePatternByAge)
{
    const RelativeTimeOptions shortForm{.longShowTime = false, .relativeModel = true, .sortShowTime = true};
    // Whole elapsed days choose the short pattern, not calendar dates. From 5 March 14:07, 47
    // hours back is 3 March 15:07 and still reads as yesterday, while 48 hours gives the date. The
    // year appears at 366 days but not at 365. A future time shows its time of day alone.
    const struct {
        qint64 age;
        RelativeTimeOptions options;
        const char *expected;
    } cases[] = {
        {0, {.relativeModel = false}, "2024-03-05 14:07:09"},
        {0, {}, "2024/03/05 14:07"},
        {400 * kDay, {}, "2023/01/30 14:07"},
        {366 * kDay, shortForm, "2023/03/05"},
        {365 * kDay, shortForm, "03/06"},
        {2 * kDay, shortForm, "03/03"},
        {kDay + 23 * kHour, shortForm, "15:07 yesterday"},
        {kDay, shortForm, "14:07 yesterday"},
        {kDay - 1, shortForm, "14:07"},
        {-3 * kDay, shortForm, "14:07"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(formattedRelativeTime(ago(c.age), c.options), QString::fromLatin1(c.expected));
    }
}

} // namespace
} // namespace tavrin
