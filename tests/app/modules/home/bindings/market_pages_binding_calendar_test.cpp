/*
 * Installs the market page callbacks and follows a calendar from the push to its widget:
 * openCalendar pushes a route with a request, and the route's binding and page are then run with
 * that request. The same path is walked again for the page of a single day. The test works on the
 * process-wide container, so it empties it at the end to leave no registrations for later tests.
 */
#include "app/modules/home/bindings/market_pages_binding.h"
#include "app/modules/home/views/home_page_slots.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_pages.h"
#include "app/modules/market/stock/financial_calendar/controllers/financial_calendar_logic.h"
#include "app/modules/market/stock/financial_calendar/controllers/more_logic.h"
#include "app/modules/market/stock/financial_calendar/views/financial_calendar_page.h"
#include "app/modules/market/stock/financial_calendar/views/financial_calendar_route.h"
#include "app/modules/market/stock/financial_calendar/views/more_page.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Records the pushes and opens nothing, so the test builds the pages itself from the recorded
// arguments.
class PushedRoutes final : public AppNavigation {
public:
    void push(const QString &routeName, const QVariant &arguments) override { pushed.append({routeName, arguments}); }
    void replaceAll(const QString &, const QVariant &) override {}
    bool back() override { return false; }
    QString currentRouteName() const override { return {}; }
    QList<std::pair<QString, QVariant>> pushed;
};

// The shell's calendar rail and the stock workspace call openCalendar: it
// pushes the calendar's route, whose binding and page serve that calendar.
TEST(MarketPagesBindingCalendar, OpenCalendarPushesTheTimelineOfTheKindAndItsDaysOpenTheirPage)
{
    // The shared instance is used because openDay below takes no container, yet its push must
    // reach the same recorder.
    DependencyContainer &container = DependencyContainer::instance();
    const auto navigation = container.put<AppNavigation>(std::make_shared<PushedRoutes>());
    // The cast is valid because the object put in was made as PushedRoutes. The reference holds as
    // long as navigation keeps that object alive.
    auto &pushed = static_cast<PushedRoutes &>(*navigation).pushed;
    HomePageSlots homeSlots;
    StandardShellPages pages;
    MarketPagesBinding::install(homeSlots, pages, container);
    ASSERT_TRUE(pages.openCalendar);
    // The flag picks the kind: true asks for the financial calendar, false for the economic one.
    pages.openCalendar(nullptr, true);
    pages.openCalendar(nullptr, false);
    ASSERT_EQ(pushed.size(), 2);
    EXPECT_EQ(pushed[0].first, FinancialCalendarRoute::routeName());
    EXPECT_EQ(pushed[0].second.value<FinancialCalendarRequest>().type, FinancialCalendarType::financial);
    EXPECT_EQ(pushed[1].second.value<FinancialCalendarRequest>().type, FinancialCalendarType::economic);

    const RouteDefinition route = FinancialCalendarRoute::route(container);
    // The binding runs before the page, and both get the pushed arguments, so the page must show
    // the calendar this request names.
    route.binding(container, pushed[0].second);
    const std::unique_ptr<QWidget> page = route.page(pushed[0].second);
    auto *calendar = qobject_cast<FinancialCalendarPage *>(page.get());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->logic().calendarType(), FinancialCalendarType::financial);

    // This is the third push, after the two calendars, so its arguments are at index 2.
    FinancialCalendarRoute::openDay(QDate(2025, 1, 9), FinancialCalendarType::financial);
    ASSERT_EQ(pushed.size(), 3);
    EXPECT_EQ(pushed[2].first, FinancialCalendarRoute::dayRouteName());
    const RouteDefinition day = FinancialCalendarRoute::dayRoute(container);
    day.binding(container, pushed[2].second);
    const std::unique_ptr<QWidget> dayPage = day.page(pushed[2].second);
    auto *more = qobject_cast<MorePage *>(dayPage.get());
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->logic().date(), QDate(2025, 1, 9));
    EXPECT_TRUE(more->showsSpinner()) << "no older client here: the day never loads";
    // Both pages are still alive here and are destroyed at the end of the test, after the
    // container has been emptied.
    container.reset();
    QCoreApplication::processEvents();
}

} // namespace
} // namespace tavrin
