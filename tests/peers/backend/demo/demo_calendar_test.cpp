/*
 * Runs a demo backend in process and checks the two calendars it serves, economic releases and
 * company earnings. Events are read in two ways: a paged POST-style query over a window of days,
 * sent through the session, and a GET for one day's list, sent straight to that session's server.
 * The tests hold these answers against each other and against counts taken from a DemoCalendar
 * built with its defaults. The session must outlive each request, since both helpers go through
 * it.
 */
#include "../app_api_session.h"

#include "backend/demo/demo_calendar.h"
#include "backend/server/backend_paths.h"
#include "support/test_support.h"

#include <QDateTime>
#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

qint64 utcMidnight(const QDate &day)
{
    // Fixed to UTC so the host's time zone cannot shift a window: 6 January 2025 gives
    // 1736121600000 everywhere.
    return QDateTime(day, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
}

JsonObject betweenPage(test::AppApiSession &session, const char *action, const QDate &first, int days, int page)
{
    // The bounds travel as millisecond counts inside JSON strings, while the page is a plain
    // number. The end is the midnight after the last wanted day, so first = 6 January with days =
    // 1 ends at 7 January 00:00.
    const QByteArray body = QStringLiteral(R"({"page":%1,"pageSize":100,"query":{"type":null,"startDate":"%2","endDate":"%3"}})")
                                .arg(page)
                                .arg(utcMidnight(first))
                                .arg(utcMidnight(first.addDays(days)))
                                .toUtf8();
    return session.data(QString::fromLatin1(action), body).toObject();
}

JsonArray dayList(test::AppApiSession &session, const QString &path, const QString &date)
{
    // The date goes into the query just as the caller wrote it, which lets a test send an unpadded
    // one.
    test::BackendClient client(session.server().origin());
    const test::BackendAnswer answer =
        test::runTask(client.send("GET", BackendPaths::app() + u"/api/mob/market/"_s + path + u"?date="_s + date));
    // A wrong status is recorded but does not stop the test, so callers still get whatever records
    // the body yields.
    EXPECT_EQ(answer.status, 200);
    return answer.body.toObject().value(u"data").toObject().value(u"records").toArray();
}

TEST(DemoCalendar, AWindowPagesItsEventsAndItsDaysHoldNoneAFewAndMoreThanADayShows)
{
    test::AppApiSession session;
    const QDate first(2025, 1, 6);
    for (const char *action : {"market/economic-calendar-list-by-between", "market/financial-calendar-list-by-between"}) {
        SCOPED_TRACE(action);
        const JsonObject one = betweenPage(session, action, first, 25, 1);
        const qint64 total = *one.value(u"total").asNumber().toInt64();
        EXPECT_GT(total, 100) << "a first window of 25 days needs a second page";
        EXPECT_EQ(one.value(u"items").toArray().size(), 100);
        // The second page must hold the whole remainder: a total of 130 would give 100 and then
        // 30.
        EXPECT_EQ(betweenPage(session, action, first, 25, 2).value(u"items").toArray().size(), total - 100);
    }
    const DemoCalendar calendar;
    QSet<int> releases;
    QSet<int> earnings;
    // Seven days in a row, Monday 6 to Sunday 12 January, must between them show an empty day, a
    // day of three and a day of more than five, for each calendar.
    for (int i = 0; i < 7; ++i) {
        releases.insert(calendar.releaseCount(first.addDays(i)));
        earnings.insert(calendar.earningsCount(first.addDays(i)));
    }
    for (const QSet<int> &counts : {releases, earnings}) {
        EXPECT_TRUE(counts.contains(0));
        EXPECT_TRUE(counts.contains(3));
        EXPECT_TRUE(std::any_of(counts.cbegin(), counts.cend(), [](int count) { return count > 5; }));
    }
}

TEST(DemoCalendar, ADaysPageListsWhatTheWindowBroughtForThatDayAndTakesTheDayUnpadded)
{
    test::AppApiSession session;
    // 6 January 2025 holds more than five releases.
    const QDate day(2025, 1, 6);
    const JsonArray window =
        betweenPage(session, "market/economic-calendar-list-by-between", day, 1, 1).value(u"items").toArray();
    const JsonArray listed = dayList(session, u"economic-calendar-entity/getEconomicListByDate"_s, u"2025-1-6"_s);
    ASSERT_GT(listed.size(), 5);
    // Equal sizes are asserted first because the loop uses one index for both lists, which must
    // also agree in order.
    ASSERT_EQ(listed.size(), window.size());
    QSet<QString> levels;
    for (qsizetype i = 0; i < listed.size(); ++i) {
        const JsonObject older = listed.at(i).toObject();
        const JsonObject newer = window.at(i).toObject();
        EXPECT_EQ(older.value(u"name").asString(), newer.value(u"name").asString());
        EXPECT_EQ(older.value(u"date").asString(), u"2025-01-06"_s);
        // Each record repeats the size of the whole day's list.
        EXPECT_EQ(*older.value(u"total").asNumber().toInt64(), listed.size());
        levels.insert(older.value(u"level").asString());
    }
    EXPECT_EQ(levels, (QSet<QString>{u"1"_s, u"2"_s, u"3"_s, QString()})) << "every level, and one missing";
    EXPECT_EQ(dayList(session, u"financial-calendar-entity/getCalendarListByDate"_s, u"2025-01-06"_s).size(),
              DemoCalendar().earningsCount(day));
}

TEST(DemoCalendar, TheBenchSettingGivesEveryDayItsCount)
{
    BackendSettings settings = BackendSettings::inProcess();
    // Set before the session is built, because the session takes the settings in its constructor.
    settings.calendarEventsPerDay = 40;
    test::AppApiSession session(settings);
    const JsonObject page = betweenPage(session, "market/financial-calendar-list-by-between", QDate(2025, 3, 1), 10, 1);
    // Ten days of 40 events make 400. The total is checked because one page carries at most 100
    // items.
    EXPECT_EQ(*page.value(u"total").asNumber().toInt64(), 400);
}

} // namespace
} // namespace tavrin
