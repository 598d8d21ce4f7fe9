/*
 * Takes a calendar page to a chosen state without putting it on the screen, and returns it hidden.
 * The public functions differ in calendar type, moment and size, and pass through timeline() or
 * dayPage(). Both call prepare() before they make a logic object, wait for its load, and then show
 * the page for a while so that it settles.
 */
#include "screenshots/calendar_gallery.h"

#include "app/data/providers/api_provider_old.h"
#include "app/modules/market/stock/financial_calendar/controllers/financial_calendar_logic.h"
#include "app/modules/market/stock/financial_calendar/controllers/more_logic.h"
#include "app/modules/market/stock/financial_calendar/views/calendar_timeline.h"
#include "app/modules/market/stock/financial_calendar/views/financial_calendar_page.h"
#include "app/modules/market/stock/financial_calendar/views/more_page.h"
#include "app/utils/container/dependency_container.h"
#include "screenshots/market_detail_gallery.h"
#include "screenshots/trade_chart_gallery.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollBar>

namespace tavrin {

namespace {

enum class Moment { today, scrolled, picked };

// Runs ahead of each screen; the check keeps the provider that an earlier screen in the same run
// registered.
void prepare(const ScreenContext &context)
{
    prepareDemoDesk(context);
    DependencyContainer &container = DependencyContainer::instance();
    if (!container.isRegistered<ApiProviderOld>(ApiProviderOld::containerTag()))
        container.put<ApiProviderOld>(std::make_shared<ApiProviderOld>(), {.tag = ApiProviderOld::containerTag()});
}

std::unique_ptr<QWidget> staged(std::unique_ptr<QWidget> page, QSize size)
{
    // The page gets real show and layout events, yet no window appears.
    page->setAttribute(Qt::WA_DontShowOnScreen);
    page->resize(size);
    page->show();
    settleFor(1200);
    page->hide();
    return page;
}

std::unique_ptr<QWidget> timeline(const ScreenContext &context, FinancialCalendarType type, Moment moment, QSize size)
{
    prepare(context);
    auto logic = std::make_shared<FinancialCalendarLogic>(type);
    // Blocks in a nested event loop until the load has ended, so the page is built on a logic that
    // has already been through it.
    QCoro::waitFor(logic->loadData());
    auto page = std::make_unique<FinancialCalendarPage>(logic, FinancialCalendarPage::Actions{});
    page->setAttribute(Qt::WA_DontShowOnScreen);
    page->resize(size);
    page->show();
    settleFor(400);
    // Today counts as the first day, so two days on is the third. If its section starts at 600,
    // the scroll bar goes to 690. With no timeline, or no section for that day, the page stays
    // where it opened.
    if (moment == Moment::scrolled && page->timeline()) {
        // Into the third day, its header pinned over its rows.
        if (const CalendarTimeline::Section *section = page->timeline()->sectionOf(logic->today().addDays(2)))
            page->timeline()->verticalScrollBar()->setValue(section->top + 90);
    } else if (moment == Moment::picked) {
        page->choose(logic->today().addDays(45));
        QElapsedTimer waited;
        waited.start();
        // Only success ends this early; in any other status the loop keeps events moving for the
        // full five seconds.
        while (logic->status()() != FinancialCalendarLogic::Status::success && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    settleFor(600);
    page->hide();
    return page;
}

std::unique_ptr<QWidget> dayPage(const ScreenContext &context, QSize size)
{
    prepare(context);
    // The first day ahead with more than five releases.
    QDate day = QDate::currentDate();
    auto logic = std::make_shared<MoreLogic>(day, FinancialCalendarType::economic);
    // Tries today and the six days after it. Counts of 2, 0 and 8 stop it at the third day; if no
    // day has more than five, the last one tried is the one shown.
    for (int i = 0; i < 7; ++i) {
        logic = std::make_shared<MoreLogic>(day.addDays(i), FinancialCalendarType::economic);
        QCoro::waitFor(logic->load());
        if (logic->count() > 5)
            break;
    }
    return staged(std::make_unique<MorePage>(logic, [] {}), size);
}

} // namespace

std::unique_ptr<QWidget> calendarEconomicScreen(const ScreenContext &context)
{
    return timeline(context, FinancialCalendarType::economic, Moment::today, QSize(1280, 800));
}

std::unique_ptr<QWidget> calendarEconomicScrolledScreen(const ScreenContext &context)
{
    return timeline(context, FinancialCalendarType::economic, Moment::scrolled, QSize(1280, 800));
}

std::unique_ptr<QWidget> calendarEconomicPickedScreen(const ScreenContext &context)
{
    return timeline(context, FinancialCalendarType::economic, Moment::picked, QSize(1280, 800));
}

std::unique_ptr<QWidget> calendarFinancialScreen(const ScreenContext &context)
{
    return timeline(context, FinancialCalendarType::financial, Moment::today, QSize(1280, 800));
}

std::unique_ptr<QWidget> calendarDayScreen(const ScreenContext &context)
{
    return dayPage(context, QSize(1280, 800));
}

std::unique_ptr<QWidget> calendarEconomicCompactScreen(const ScreenContext &context)
{
    // The page is laid out and settled at phone size first, and only then put in the compact
    // window.
    return inCompactWindow(timeline(context, FinancialCalendarType::economic, Moment::today, QSize(393, 851)));
}

std::unique_ptr<QWidget> calendarFinancialScrolledCompactScreen(const ScreenContext &context)
{
    return inCompactWindow(timeline(context, FinancialCalendarType::financial, Moment::scrolled, QSize(393, 851)));
}

std::unique_ptr<QWidget> calendarDayCompactScreen(const ScreenContext &context)
{
    return inCompactWindow(dayPage(context, QSize(393, 851)));
}

} // namespace tavrin
