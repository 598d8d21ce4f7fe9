/*
 * Drives the calendar's controller against the scripted back end and checks its day lists, filed
 * events, status and the exact bounds it asks for. Each test sets the events first and then opens
 * the controller, which loads a window of 25 days around the clock's day. Later steps grow that
 * window at either edge, replace it with one around a picked date, or restore the first. Edge
 * loads and picks finish in the event loop, so tests wait with `settle` before they read the
 * outcome. The recorded requests are cleared before a step whose own requests are counted.
 */
#include "calendar_fixture.h"

#include "app/modules/market/stock/financial_calendar/controllers/financial_calendar_logic.h"
#include "app/utils/container/dependency_container.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

using namespace Qt::StringLiterals;


// The day's start in the pinned zone, as UTC milliseconds, the unit in which the requests carry
// their bounds.
qint64 midnight(const QDate &day)
{
    return day.startOfDay().toMSecsSinceEpoch();
}

QList<QDate> run(const QDate &first, int count)
{
    QList<QDate> days;
    for (int i = 0; i < count; ++i)
        days.append(first.addDays(i));
    return days;
}

// A day without events gives an empty list, so this alone cannot tell an unlisted day from a quiet
// one.
QStringList namesOn(const FinancialCalendarLogic &logic, const QDate &day)
{
    QStringList names;
    for (const EconomicCalendarListItem &item : logic.economicByDay().value(day))
        names << item.name;
    return names;
}

class FinancialCalendarLogicTest : public CalendarFixture {
protected:
    // Events, totals and the failure flag must be set before this call, because the first window
    // is requested in it.
    std::shared_ptr<FinancialCalendarLogic> opened()
    {
        auto logic = std::make_shared<FinancialCalendarLogic>(FinancialCalendarType::economic);
        runTask(logic->loadData());
        return logic;
    }
};

// The end bound is the midnight after the last listed day: the days run to 8 April and the request
// ends at 9 April, 00:00.
TEST_F(FinancialCalendarLogicTest, TheFirstWindowRunsFromTenDaysBeforeTodayToFifteenAfterByLocalMidnights)
{
    setEvents(eventsOn(today, 2));
    const auto logic = opened();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].page, 1);
    EXPECT_EQ(asked[0].startMs, midnight(QDate(2025, 3, 15)));
    EXPECT_EQ(asked[0].endMs, midnight(QDate(2025, 4, 9)));
    // Across the clock change 25 days are an hour short of 25 x 86,400 s.
    EXPECT_EQ(asked[0].endMs - asked[0].startMs, 25 * 86400000LL - 3600000);
    EXPECT_EQ(logic->daysBefore()(), run(QDate(2025, 3, 15), 10));
    EXPECT_EQ(logic->daysFromAnchor()(), run(today, 15));
    EXPECT_EQ(logic->status()(), FinancialCalendarLogic::Status::success);
    EXPECT_EQ(logic->selectedDate()(), today);
    EXPECT_EQ(namesOn(*logic, today), (QStringList{u"e1"_s, u"e2"_s}));
}

TEST_F(FinancialCalendarLogicTest, PagesOfAHundredWhileFullAndBelowTheTotal)
{
    struct Case {
        int events;
        // The outer value says whether the case overrides the total at all, the inner one whether
        // the answer then has a total.
        std::optional<std::optional<qint64>> total; // none: the true count
        int requests;
    };
    // 250 events take pages of 100, 100 and 50. Exactly 100 stop after one page because the total
    // is reached. Without a usable total, a full first page is not followed by another, so 150
    // events still make one request. The cases with the true count must stay first, since an
    // override remains in force for the rest of the test.
    const Case cases[] = {
        {250, std::nullopt, 3},
        {100, std::nullopt, 1},
        {50, std::optional<qint64>(300), 1},      // a short page ends it
        {150, std::optional<qint64>(), 1},        // no total
        {150, std::optional<qint64>(-5), 1},      // a negative total
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.events);
        asked.clear();
        QList<Event> events;
        // The events are spread over ten days from today, all inside the first window. The counts
        // are multiples of ten, so the division drops none.
        for (int day = 0; day < 10; ++day)
            events += eventsOn(today.addDays(day), c.events / 10, u"d%1-"_s.arg(day));
        setEvents(events);
        if (c.total)
            setTotal(*c.total);
        const auto logic = opened();
        EXPECT_EQ(asked.size(), c.requests);
        for (int i = 0; i < asked.size(); ++i)
            EXPECT_EQ(asked[i].page, i + 1);
    }
}

TEST_F(FinancialCalendarLogicTest, EventsAreFiledByTheirLocalDayInAnswerOrderAcrossPages)
{
    // 23:30 UTC on 24 March is 00:30 on 25 March in Berlin.
    QList<Event> events = eventsOn(QDate(2025, 3, 20), 99, u"x"_s);
    // This is the hundredth event and fills the first page, so the one added after it has to come
    // from page two.
    events.append({QDateTime(QDate(2025, 3, 24), QTime(23, 30), QTimeZone::utc()).toMSecsSinceEpoch(), u"late"_s});
    events.append({midnight(today) + 5 * 3600000, u"next page"_s});
    setEvents(events);
    const auto logic = opened();
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(namesOn(*logic, today), (QStringList{u"late"_s, u"next page"_s}));
    EXPECT_TRUE(namesOn(*logic, QDate(2025, 3, 24)).isEmpty());
    EXPECT_EQ(logic->eventCount(QDate(2025, 3, 20)), 99);
    // 99 events, the late one and the one on the next page make 101.
    EXPECT_EQ(logic->windowTotal(today), 101) << "each event carries its answer's total";
}

TEST_F(FinancialCalendarLogicTest, EdgeLoadsAskForTheirOwnDaysAndFileOnlyTheirOwnEvents)
{
    // One event on the first day's midnight: the earlier load's bound.
    QList<Event> events{{midnight(QDate(2025, 3, 15)), u"on the bound"_s}};
    // These two groups lie outside the first window, 15 March to 8 April, and can only arrive
    // through the edge loads.
    events += eventsOn(QDate(2025, 3, 10), 2, u"early"_s);
    events += eventsOn(QDate(2025, 4, 12), 1, u"late"_s);
    setEvents(events);
    const auto logic = opened();
    // Drops the first window's request, so that index 0 is the earlier edge and index 1 the later
    // one.
    asked.clear();
    logic->loadBefore();
    logic->loadBefore();
    EXPECT_TRUE(logic->loadingBefore()());
    logic->loadAfter();
    logic->loadAfter();
    ASSERT_TRUE(settle([&] { return !logic->loadingBefore()() && !logic->loadingAfter()(); }));
    ASSERT_EQ(asked.size(), 2) << "a second call while its edge loads asks nothing";
    // [F - 10 d, F) and [L + 1 d, L + 16 d): local midnights.
    EXPECT_EQ(asked[0].startMs, midnight(QDate(2025, 3, 5)));
    // The back end includes both bounds, so this request brings the event at 15 March, 00:00 a
    // second time. The controller has to leave it out, as that day belongs to the window already
    // loaded.
    EXPECT_EQ(asked[0].endMs, midnight(QDate(2025, 3, 15)));
    EXPECT_EQ(asked[1].startMs, midnight(QDate(2025, 4, 9)));
    EXPECT_EQ(asked[1].endMs, midnight(QDate(2025, 4, 24)));
    // Ten earlier days become twenty, and fifteen from the anchor become thirty. The anchor itself
    // stays at today.
    EXPECT_EQ(logic->daysBefore()(), run(QDate(2025, 3, 5), 20));
    EXPECT_EQ(logic->daysFromAnchor()(), run(today, 30));
    EXPECT_EQ(namesOn(*logic, QDate(2025, 3, 15)), QStringList{u"on the bound"_s}) << "never twice";
    EXPECT_EQ(namesOn(*logic, QDate(2025, 3, 10)), (QStringList{u"early1"_s, u"early2"_s}));
    EXPECT_EQ(namesOn(*logic, QDate(2025, 4, 12)), QStringList{u"late1"_s});
    EXPECT_EQ(logic->status()(), FinancialCalendarLogic::Status::success);
}

TEST_F(FinancialCalendarLogicTest, AFailedEdgeLoadAddsNothingAndTheNextTryAsksAgain)
{
    const auto logic = opened();
    // Set after opening, so the first window is loaded and only the edge fails.
    failing = true;
    logic->loadAfter();
    // The loading flag has to clear after a failure as well; if it stayed set, the second try
    // below would be ignored.
    ASSERT_TRUE(settle([&] { return !logic->loadingAfter()(); }));
    EXPECT_EQ(logic->daysFromAnchor()().size(), 15);
    failing = false;
    logic->loadAfter();
    ASSERT_TRUE(settle([&] { return !logic->loadingAfter()(); }));
    EXPECT_EQ(logic->daysFromAnchor()().size(), 30);
}

TEST_F(FinancialCalendarLogicTest, APickedDateInsideSelectsItAndOneOutsideReplacesTheWindow)
{
    setEvents(eventsOn(QDate(2025, 6, 1), 3, u"june"_s) + eventsOn(today, 1));
    const auto logic = opened();
    // The result is true when the date is already listed and the caller can go straight to it.
    EXPECT_TRUE(runTask(logic->changeCustomerDate(QDate(2025, 3, 30))));
    EXPECT_EQ(logic->selectedDate()(), QDate(2025, 3, 30));
    EXPECT_FALSE(logic->customWindow());

    asked.clear();
    // False tells the caller that a new window was started and its events are still to come.
    EXPECT_FALSE(runTask(logic->changeCustomerDate(QDate(2025, 6, 1))));
    // The lists are replaced at once; the events follow.
    EXPECT_EQ(logic->daysBefore()(), run(QDate(2025, 5, 22), 10));
    EXPECT_EQ(logic->daysFromAnchor()(), run(QDate(2025, 6, 1), 15));
    EXPECT_EQ(logic->status()(), FinancialCalendarLogic::Status::loading);
    EXPECT_TRUE(logic->customWindow());
    ASSERT_TRUE(settle([&] { return logic->status()() == FinancialCalendarLogic::Status::success; }));
    EXPECT_EQ(logic->selectedDate()(), QDate(2025, 6, 1));
    EXPECT_EQ(namesOn(*logic, QDate(2025, 6, 1)).size(), 3);
    // A replaced window takes its events with it, so today's event is gone.
    EXPECT_TRUE(namesOn(*logic, today).isEmpty());
}

TEST_F(FinancialCalendarLogicTest, AnEdgeAnswerOfAReplacedWindowAddsNothing)
{
    // 12 April lies in the later edge of the first window, 9 to 23 April, so an accepted late
    // answer would show up under that day.
    setEvents(eventsOn(QDate(2025, 4, 12), 2, u"old edge"_s));
    const auto logic = opened();
    logic->loadAfter();
    // The pick comes while the edge request is still open, so its answer belongs to a window that
    // no longer exists.
    EXPECT_FALSE(runTask(logic->changeCustomerDate(QDate(2025, 8, 1))));
    // Both loads must be over before the check; otherwise the old answer could still arrive after
    // it.
    ASSERT_TRUE(settle([&] {
        return !logic->loadingAfter()() && logic->status()() == FinancialCalendarLogic::Status::success;
    }));
    EXPECT_EQ(logic->daysFromAnchor()(), run(QDate(2025, 8, 1), 15));
    EXPECT_TRUE(namesOn(*logic, QDate(2025, 4, 12)).isEmpty());
}

TEST_F(FinancialCalendarLogicTest, BackToTodayRestoresTheFirstWindowHoweverFarThePickedOneGrew)
{
    setEvents(eventsOn(today, 2, u"now"_s) + eventsOn(QDate(2025, 9, 3), 1, u"later"_s));
    const auto logic = opened();
    // The first window is still in place, so the call succeeds without a request.
    EXPECT_TRUE(logic->jumpToday()) << "nothing to restore";
    EXPECT_EQ(asked.size(), 1);
    EXPECT_FALSE(runTask(logic->changeCustomerDate(QDate(2025, 8, 20))));
    ASSERT_TRUE(settle([&] { return logic->status()() == FinancialCalendarLogic::Status::success; }));
    // Grows the picked window to thirty days, so a restore that merely put back its starting size
    // would be noticed.
    logic->loadAfter();
    ASSERT_TRUE(settle([&] { return !logic->loadingAfter()(); }));
    ASSERT_EQ(logic->daysFromAnchor()().size(), 30);
    // Days, events and status are checked right after the call, without running the event loop, so
    // they must come from what the first load left behind.
    EXPECT_TRUE(logic->jumpToday());
    EXPECT_EQ(logic->daysBefore()(), run(QDate(2025, 3, 15), 10));
    EXPECT_EQ(logic->daysFromAnchor()(), run(today, 15));
    EXPECT_EQ(namesOn(*logic, today), (QStringList{u"now1"_s, u"now2"_s}));
    EXPECT_TRUE(namesOn(*logic, QDate(2025, 9, 3)).isEmpty());
    EXPECT_EQ(logic->selectedDate()(), today);
    EXPECT_FALSE(logic->customWindow());
    EXPECT_EQ(logic->status()(), FinancialCalendarLogic::Status::success);
}

TEST_F(FinancialCalendarLogicTest, AFailedFirstWindowStaysLoading)
{
    failing = true;
    // The task ends although the load failed. The status does not move to success, and no second
    // request is made by itself.
    const auto logic = opened();
    EXPECT_EQ(logic->status()(), FinancialCalendarLogic::Status::loading);
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(FinancialCalendarLogicTest, ItemsWithoutDateOrFieldsTakeTodayAndEmptyTexts)
{
    EconomicCalenderListItemDTO bare;
    const EconomicCalendarListItem economic = FinancialCalendarLogic::convertEconomicDto(bare, 7);
    // The missing date is taken from the overridden clock, which is why it equals the fixture's
    // day and not the real one.
    EXPECT_EQ(economic.date.date(), today);
    EXPECT_EQ(economic.level, QString());
    EXPECT_EQ(economic.name, QString());
    // The total is passed in beside the item, because it belongs to the whole answer.
    EXPECT_EQ(economic.total, 7);
    FinancialCalendarListItemDTO company;
    company.earnings = u"1.2"_s;
    const FinancialCalendarListItem financial = FinancialCalendarLogic::convertFinancialDto(company, 3);
    EXPECT_EQ(financial.earnings, u"1.2"_s);
    EXPECT_EQ(financial.ticker, QString());
    EXPECT_EQ(financial.isBefore, QString());
}

} // namespace
} // namespace tavrin::test
