/*
 * Checks dateFormat(), which takes a pattern already split into pieces: a piece that is a known
 * token is replaced by that part of the date, and other text is copied as it stands. Local times
 * depend on the process's time zone, so the tests set a zone first and build their dates
 * afterwards.
 */
#include "candlegraph/utils/date_format.h"

#include "app/utils/date/time_zone_scope.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The result is tied to the zone in force, so a TimeZoneScope has to be in place before this is
// called.
QDateTime local(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

// Each entry is handed over as one piece; nothing is split or joined on the way.
QString tokens(const QDateTime &time, std::initializer_list<const char *> formats)
{
    QStringList list;
    for (const char *format : formats)
        list << QString::fromUtf8(format);
    return dateFormat(time, list);
}

// Local dates are built in a zone without daylight saving, whatever the
// machine's zone is.
class ChartDateFormatTest : public ::testing::Test {
protected:
    test::TimeZoneScope zone{"UTC"};
};

TEST_F(ChartDateFormatTest, PatternsJoinTokensAndSeparators)
{
    const QDateTime t = local(2024, 3, 5, 7, 8, 9);
    EXPECT_EQ(tokens(t, {"yyyy", "-", "mm", "-", "dd", " ", "HH", ":", "nn"}), QStringLiteral("2024-03-05 07:08"));
    EXPECT_EQ(tokens(t, {"yy", "-", "mm"}), QStringLiteral("24-03"));
    EXPECT_EQ(tokens(t, {"HH", ":", "nn", ":", "ss"}), QStringLiteral("07:08:09"));
    // Only a whole piece can be a token: "yyy" and "Y" are none, and "HH:nn" is not taken apart,
    // so all three come back unchanged.
    EXPECT_EQ(tokens(t, {"d", "/", "m", " at ", "yyy", "Y", "HH:nn"}), QStringLiteral("5/3 at yyyYHH:nn"));
    EXPECT_EQ(tokens(t, {}), QString());
}

TEST_F(ChartDateFormatTest, EveryTokenOnSeveralDates)
{
    const QStringList all = QStringLiteral("yyyy yy mm m MM M dd d w W WW DD D HH H hh h am nn n ss s SSS S uuu u")
                                .split(u' ');
    // The expected weeks are blocks of seven days counted from the first of the month (w) or of
    // the year (W), not calendar weeks. March 5, 2024 is day 65, and (65 - 1) / 7 + 1 gives 10;
    // January 1, 2005, a Saturday, is in week 1. On the 12-hour clock both 00:30 and 12:30 show
    // the hour as 12, told apart by AM and PM.
    const struct {
        QDateTime time;
        const char *texts;
    } cases[] = {
        {local(2024, 3, 5, 7, 8, 9, 45),
         "2024 24 03 3 March Mar 05 5 1 10 10 Tuesday Tue 07 7 07 7 AM 08 8 09 9 045 9 00 0"},
        {local(2024, 1, 3, 15, 4, 5, 0),
         "2024 24 01 1 January Jan 03 3 1 1 01 Wednesday Wed 15 15 03 3 PM 04 4 05 5 000 5 00 0"},
        {local(2024, 2, 29, 0, 30, 59, 999),
         "2024 24 02 2 February Feb 29 29 5 9 09 Thursday Thur 00 0 12 12 AM 30 30 59 59 999 59 00 0"},
        {local(2024, 6, 15, 12, 30),
         "2024 24 06 6 June Jun 15 15 3 24 24 Saturday Sat 12 12 12 12 PM 30 30 00 0 000 0 00 0"},
        {local(2023, 12, 31, 23, 59, 1),
         "2023 23 12 12 December Dec 31 31 5 53 53 Sunday Sun 23 23 11 11 PM 59 59 01 1 000 1 00 0"},
        {local(999, 7, 1, 11, 0),
         "0999 99 07 7 July Jul 01 1 1 26 26 Monday Mon 11 11 11 11 AM 00 0 00 0 000 0 00 0"},
        {local(2005, 1, 1, 0, 0),
         "2005 05 01 1 January Jan 01 1 1 1 01 Saturday Sat 00 0 12 12 AM 00 0 00 0 000 0 00 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texts);
        QStringList separated;
        for (const QString &token : all)
            separated << token << QStringLiteral(" ");
        // Drops the blank after the last token, which the expected text does not have.
        separated.removeLast();
        EXPECT_EQ(dateFormat(c.time, separated), QString::fromUtf8(c.texts));
    }
}

TEST_F(ChartDateFormatTest, ZoneTokensFollowTheDateTimesOwnZone)
{
    // Covers the fixture's UTC for this test. In this notation the sign is reversed: IST-5:30 lies
    // five and a half hours ahead of UTC.
    const test::TimeZoneScope india("IST-5:30");
    const QDateTime utc(QDate(2024, 3, 5), QTime(23, 30), Qt::UTC);
    EXPECT_EQ(tokens(utc, {"z", "|", "Z", "|", "dd", " ", "HH"}), QStringLiteral("Z|UTC|05 23"));
    // 23:30 plus 5:30 is 05:00 on the next day, so the day moves from 05 to 06 along with the
    // hour.
    const QDateTime inIndia = utc.toLocalTime();
    EXPECT_EQ(tokens(inIndia, {"z", "|", "Z", "|", "dd", " ", "HH", ":", "nn"}),
              QStringLiteral("+0530|IST|06 05:00"));
}

TEST_F(ChartDateFormatTest, OffsetsWestOfUtcAndWholeHours)
{
    // A zero offset prints as Z rather than +0000, and part hours keep their minutes: NST3:30 is
    // behind UTC and gives -0330.
    const struct {
        const char *zone;
        const char *offset;
    } cases[] = {
        {"UTC0", "Z"},
        {"EST5", "-0500"},
        {"NST3:30", "-0330"},
        {"CST-8", "+0800"},
        {"NPT-5:45", "+0545"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zone);
        const test::TimeZoneScope zone(c.zone);
        EXPECT_EQ(tokens(local(2024, 3, 5, 7, 8), {"z"}), QString::fromLatin1(c.offset));
    }
}

} // namespace
} // namespace tavrin
