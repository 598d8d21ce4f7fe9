#include "app/data/providers/api_provider_old.h"
#include "app/modules/home/views/full_desktop_market_dashboard/market_dashboard_backend_fixture.h"
#include "app/modules/market/stock/financial_calendar/controllers/financial_calendar_logic.h"
#include "app/modules/market/stock/financial_calendar/controllers/more_logic.h"
#include "app/modules/market/stock/financial_calendar/views/calendar_timeline.h"
#include "app/modules/market/stock/financial_calendar/views/financial_calendar_page.h"
#include "app/utils/container/dependency_container.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

using namespace std::chrono_literals;

// Both calendars against the local back end's demo calendar, signed in as
// the demo account on the virtual clock: the timeline opens at today,
// scrolling down and up loads days, a date outside re-anchors it and back
// to today restores it, and a day's More opens its page with the same
// events from the older API. At 1920 wide and in the narrow page.
class FinancialCalendarFlowTest
    : public MarketDashboardBackendFixture,
      public ::testing::WithParamInterface<std::tuple<FinancialCalendarType, QSize>> {
protected:
    void SetUp() override
    {
        MarketDashboardBackendFixture::SetUp();
        DependencyContainer::instance().put<ApiProviderOld>(std::make_shared<ApiProviderOld>(),
                                                            {.tag = ApiProviderOld::containerTag()});
        window->resize(std::get<1>(GetParam()));
        auto *column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        logic = DependencyContainer::instance().put(std::make_shared<FinancialCalendarLogic>(type()),
                                                    {.tag = QStringLiteral("flow")});
        page = new FinancialCalendarPage(logic, {.openDay = [this](QDate day, FinancialCalendarType) { opened << day; }, .back = {}});
        column->addWidget(page);
        settle();
    }

    void TearDown() override
    {
        delete page;
        settle();
        MarketDashboardBackendFixture::TearDown();
    }

    FinancialCalendarType type() const { return std::get<0>(GetParam()); }
    bool loaded() const { return logic->status()() == FinancialCalendarLogic::Status::success; }
    bool idle() const { return loaded() && !logic->loadingBefore()() && !logic->loadingAfter()(); }

    std::shared_ptr<FinancialCalendarLogic> logic;
    FinancialCalendarPage *page = nullptr;
    QList<QDate> opened;
};

TEST_P(FinancialCalendarFlowTest, TheTimelineLoadsAsItScrollsReanchorsAndADaysMoreOpensItsPage)
{
    ASSERT_TRUE(stepUntil([&] { return idle(); })) << "the first window";
    CalendarTimeline *timeline = page->timeline();
    const QDate today = logic->today();
    EXPECT_EQ(timeline->pinnedDay(), today) << "today's header at the top";
    EXPECT_EQ(timeline->offset(), 0);
    EXPECT_EQ(page->isDesktop(), std::get<1>(GetParam()).width() >= 960);

    // Down to the end: the days after grow; up to the top: the days before.
    const qsizetype after = logic->daysFromAnchor()().size();
    timeline->scrollToOffset(timeline->maximumOffset());
    ASSERT_TRUE(stepUntil([&] { return idle() && logic->daysFromAnchor()().size() > after; }))
        << "scrolling down loads no days";
    const qsizetype before = logic->daysBefore()().size();
    timeline->scrollToOffset(timeline->minimumOffset());
    ASSERT_TRUE(stepUntil([&] { return idle() && logic->daysBefore()().size() > before; }))
        << "scrolling up loads no days";

    // A date outside the loaded days re-anchors; back to today restores.
    const QDate outside = logic->daysFromAnchor()().last().addDays(40);
    page->choose(outside);
    ASSERT_TRUE(stepUntil([&] { return idle() && logic->daysFromAnchor()().first() == outside; }));
    step();
    EXPECT_EQ(page->timeline()->pinnedDay(), outside);
    EXPECT_TRUE(page->showsBackToToday());
    page->goToToday();
    ASSERT_TRUE(stepUntil([&] { return idle() && logic->daysFromAnchor()().first() == today; }));
    step(400ms);
    EXPECT_EQ(page->timeline()->pinnedDay(), today);
    EXPECT_FALSE(page->showsBackToToday());

    // The first day from today with more than five events opens its page.
    timeline = page->timeline();
    QDate busy;
    for (const QDate &day : logic->daysFromAnchor()())
        if (logic->eventCount(day) > 5) {
            busy = day;
            break;
        }
    ASSERT_TRUE(busy.isValid()) << "the demo calendar has busy days";
    timeline->scrollToOffset(timeline->sectionOf(busy)->top);
    step(400ms);
    QTest::mouseClick(timeline->viewport(), Qt::LeftButton, {}, timeline->moreButtonRect(busy).center());
    step();
    ASSERT_EQ(opened, QList<QDate>{busy});

    // Its page, from the older API, lists the same events.
    auto more = DependencyContainer::instance().put(std::make_shared<MoreLogic>(busy, type()),
                                                   {.tag = QStringLiteral("flowDay")});
    ASSERT_TRUE(stepUntil([&] { return more->loaded()(); }));
    ASSERT_EQ(more->count(), logic->eventCount(busy));
    for (int i = 0; i < more->count(); ++i) {
        SCOPED_TRACE(i);
        if (type() == FinancialCalendarType::economic)
            EXPECT_EQ(more->economicItems().at(i).name, logic->economicByDay().value(busy).at(i).name);
        else
            EXPECT_EQ(more->financialItems().at(i).name, logic->financialByDay().value(busy).at(i).name);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calendars, FinancialCalendarFlowTest,
    ::testing::Combine(::testing::Values(FinancialCalendarType::economic, FinancialCalendarType::financial),
                       ::testing::Values(QSize(1920, 1080), QSize(393, 851))),
    [](const auto &info) {
        return std::string(std::get<0>(info.param) == FinancialCalendarType::economic ? "Economic" : "Financial")
               + (std::get<1>(info.param).width() < 960 ? "Narrow" : "Desktop");
    });

} // namespace
} // namespace tavrin::test
