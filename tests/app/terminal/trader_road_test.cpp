// The trader's road: what a new user meets in the first minutes, walked in
// the real window against the local back end. Each step starts from a fresh
// terminal and a fresh back end, signs in as the demo account and walks on
// to its own point, so that a fault fails its own step with a message that
// names it.
//
// The figures are worked out by hand from the back end's demo account
// (prices held still): USDT deposits of 10,000, two closed trades (+100
// and +25 before fees), open EURUSD buy 10,000 at 1.08200 (100x) and
// BTCUSDT sell 0.5 at 43,500.0 (10x), an XAUUSD limit buy 1 at 2,000.00
// (20x) resting, a withdrawal of 200 under review; every fill pays 0.05 %
// of its value; BTCUSDT quotes 43,000.5 / 43,001.5 and EURUSD bids 1.08500.
// So the USDT balance is 10,097.9275, the margin held 2,283.20, frozen 300,
// the server's available balance 7,514.7275 and the floating profit
// 279.25 (+30 and +249.25). The available funds of the ticket, the asset
// monitor and the funds tab count the floating profit in: 7,793.9775.
// Amounts are cut to two decimals ("7,793.97").

#include "trader_road_fixture.h"

#include "app/dataSdk/enums/coin_type.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_home_view.h"
#include "app/modules/home/views/full_desktop_top_navigation.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/number_field.h"
#include "app/modules/home/widgets/workspace/dock_icon_button.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/section_tabs.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/full_desktop_positions_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_order_row.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_order_table.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_tabs.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/controllers/order_ticket_form.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_ticket_controls.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_ticket_panel.h"
#include "app/modules/home/widgets/workspace/dock_panel_frame.h"
#include "app/services/page/page_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "theme/app_theme_builder.h"

#include "app/modules/market/list/controllers/market_list_logic.h"
#include "app/modules/market/list/views/market_list_page.h"
#include "app/modules/market/list/views/market_list_without_page_widget.h"
#include "app/modules/market/stock/controllers/stock_logic.h"
#include "app/modules/market/stock/financial_calendar/controllers/financial_calendar_logic.h"
#include "app/modules/market/stock/financial_calendar/views/calendar_timeline.h"
#include "app/modules/market/stock/financial_calendar/views/financial_calendar_page.h"
#include "app/modules/market/stock/financial_calendar/views/financial_calendar_route.h"
#include "app/modules/market/stock/industry_detail/controllers/industry_detail_logic.h"
#include "app/modules/market/stock/industry_detail/views/industry_detail_page.h"
#include "app/modules/market/stock/industry_detail/views/industry_detail_route.h"
#include "app/modules/market/stock/views/index_list.h"
#include "app/modules/market/stock/views/stock_page.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/network_image/round_network_image.h"
#include "app/widgets/select_field/date_picker_dialog.h"
#include "backend/demo/demo_reference_data.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

#include <chrono>
#include <functional>
#include <string>

namespace tavrin::test {
namespace {

using namespace std::chrono_literals;
using Tabs = PositionsPanelTabs;

class TraderRoad : public TraderRoadFixture {
protected:
    // The settings dialog from the top bar's button, on one of its sections
    // (0 general, 1 appearance, 2 language).
    QWidget *openSettings(int section)
    {
        if (!shownAnywhere(QStringLiteral("full-desktop-settings-dialog"))) {
            EXPECT_TRUE(clickOn(named(QStringLiteral("topNavigationSettings"))));
            EXPECT_TRUE(waitFor([] { return shownAnywhere(QStringLiteral("full-desktop-settings-dialog")); }))
                << "the top bar's settings button opened no settings dialog";
        }
        EXPECT_TRUE(clickOn(shownAnywhere(QStringLiteral("settings-section-%1").arg(section))));
        return shownAnywhere(QStringLiteral("full-desktop-settings-dialog"));
    }

    // The desktop mode chosen in the settings' appearance section: the
    // standard shell for simple, the workbench for full.
    void chooseDesktopMode(DesktopUiMode mode)
    {
        openSettings(1);
        ASSERT_TRUE(clickOn(shownAnywhere(QStringLiteral("settings-mode-%1").arg(int(mode)))));
        ASSERT_TRUE(waitFor([&] { return global().desktopUiMode()() == mode; }));
        closeSettings();
        if (mode == DesktopUiMode::simple) {
            ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("standardShellFrame")) != nullptr; }))
                << "the simple mode shows no standard shell";
        } else {
            ASSERT_TRUE(waitFor([&] { return workbench() && named(QStringLiteral("orderTicketSubmit")); }))
                << "the full mode did not bring the workbench back";
        }
    }

    // From the calendar card of `source` (a name), both calendars and a busy
    // day of each, and back home.
    void walkBothCalendars(const QString &source)
    {
        const QString home = route();
        const JsonObject summary = DemoReferenceData::calendarHome();
        for (const auto &[type, key, heading] :
             {std::tuple{FinancialCalendarType::economic, "economic", "economicCalendars"},
              std::tuple{FinancialCalendarType::financial, "financial", "financialCalendars"}}) {
            SCOPED_TRACE(key);
            QWidget *panel = nullptr;
            ASSERT_TRUE(waitFor([&] {
                panel = nullptr;
                if (QWidget *rail = named(source))
                    for (QWidget *each : shownNamed(rail, QStringLiteral("calendarSummaryPanel")))
                        if (!shownWithText(each, keyText(QLatin1String(heading))).isEmpty())
                            panel = each;
                return panel != nullptr;
            })) << "no calendar card with this calendar in " << source.toStdString();
            const QString count = summary.value(QString::fromLatin1(key)).toObject().value(QStringLiteral("number")).toString();
            EXPECT_EQ(shownText(shownNamedOne(panel, QStringLiteral("calendarCount"))), count);
            // The rails scroll: the trader brings the panel into view first.
            for (QWidget *up = panel->parentWidget(); up; up = up->parentWidget())
                if (auto *rails = qobject_cast<QScrollArea *>(up)) {
                    rails->ensureWidgetVisible(panel);
                    break;
                }
            advance(100ms);
            ASSERT_TRUE(clickOn(panel));
            ASSERT_TRUE(waitFor([&] { return route() == FinancialCalendarRoute::routeName(); }))
                << "the calendar card leads to " << route().toStdString();
            FinancialCalendarPage *page = nullptr;
            ASSERT_TRUE(waitFor([&] {
                page = qobject_cast<FinancialCalendarPage *>(named(QStringLiteral("financialCalendarPage")));
                return page && page->logic().status()() == FinancialCalendarLogic::Status::success;
            })) << "the calendar's first window does not load";
            FinancialCalendarLogic &logic = page->logic();
            EXPECT_EQ(logic.calendarType(), type);
            CalendarTimeline *timeline = page->timeline();
            EXPECT_EQ(timeline->pinnedDay(), logic.today()) << "today's header at the top";
            picture(QStringLiteral("14-calendar-") + QLatin1String(key));
            ASSERT_NO_FATAL_FAILURE(walkTimeline(*page, QLatin1String(key)));
            timeline = page->timeline();

            QDate busy;
            for (const QDate &day : logic.daysFromAnchor()())
                if (!busy.isValid() && logic.eventCount(day) > CalendarTimeline::shownPerDay)
                    busy = day;
            ASSERT_TRUE(busy.isValid()) << "the demo calendar has no busy day";
            timeline->scrollToDate(busy);
            advance(500ms);
            QTest::mouseClick(timeline->viewport(), Qt::LeftButton, {}, timeline->moreButtonRect(busy).center());
            // The taps act after the frame that shows them.
            advance(100ms);
            ASSERT_TRUE(waitFor([&] { return route() == FinancialCalendarRoute::dayRouteName(); }))
                << "the day's More leads to " << route().toStdString();
            ASSERT_TRUE(waitFor([&] {
                QWidget *day = named(QStringLiteral("calendarMorePage"));
                return day && shownNamed(day, key == std::string_view("economic") ? QStringLiteral("economicItem")
                                                                                   : QStringLiteral("financialItem"))
                                      .size()
                                  == logic.eventCount(busy);
            })) << "the day's page lists other events than the timeline";
            ASSERT_TRUE(clickOn(named(QStringLiteral("calendarMoreBack"))));
            advance(100ms);
            ASSERT_TRUE(waitFor([&] { return route() == FinancialCalendarRoute::routeName(); }));
            ASSERT_TRUE(clickOn(shownNamedOne(named(QStringLiteral("financialCalendarPage")), QStringLiteral("calendarBack"))));
            advance(100ms);
            ASSERT_TRUE(waitFor([&] { return route() == home; })) << "back leads to " << route().toStdString();
        }
    }

    // The wheel turned over the timeline, one notch a frame, until the
    // condition holds. Like a trader at the list's end, it waits while the
    // next days load: their answer comes in real time, not on the clock.
    bool wheelUntil(CalendarTimeline &timeline, bool up, const std::function<bool()> &loading,
                    const std::function<bool()> &condition)
    {
        for (int notch = 0; notch < 400; ++notch) {
            if (loading() && !waitFor([&] { return !loading(); }))
                return false;
            if (condition())
                return true;
            const QPointF at = QRectF(timeline.viewport()->rect()).center();
            QWheelEvent wheel(at, timeline.viewport()->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(timeline.viewport(), &wheel);
            advance(50ms);
        }
        return condition();
    }

    // Scrolling to either end loads days there; a date picked outside the
    // window re-anchors the timeline on it, and back to today restores
    // today's window.
    void walkTimeline(FinancialCalendarPage &page, QLatin1String key)
    {
        FinancialCalendarLogic &logic = page.logic();
        // A new window shows a new timeline: it is read afresh each time.
        CalendarTimeline *timeline = page.timeline();
        const auto earliest = [&] {
            return logic.daysBefore()().isEmpty() ? logic.daysFromAnchor()().front() : logic.daysBefore()().front();
        };
        const auto listed = [&](const QDate &day) {
            return logic.daysBefore()().contains(day) || logic.daysFromAnchor()().contains(day);
        };
        const QDate first = earliest();
        const QDate last = logic.daysFromAnchor()().back();
        const auto loading = [&] { return logic.loadingBefore()() || logic.loadingAfter()(); };
        ASSERT_TRUE(wheelUntil(*timeline, true, loading, [&] { return earliest() < first; }))
            << "scrolling up loads no earlier days";
        ASSERT_TRUE(wheelUntil(*timeline, false, loading, [&] { return logic.daysFromAnchor()().back() > last; }))
            << "scrolling down loads no later days";
        picture(QStringLiteral("14-calendar-") + key + QStringLiteral("-scrolled"));

        const QDate outside = logic.daysFromAnchor()().back().addDays(60);
        ASSERT_FALSE(listed(outside));
        ASSERT_TRUE(clickOn(shownNamedOne(&page, QStringLiteral("calendarDateChip"))));
        // The taps act after the frame that shows them.
        advance(100ms);
        DatePickerDialog *picker = nullptr;
        ASSERT_TRUE(waitFor([&] { return (picker = qobject_cast<DatePickerDialog *>(shownAnywhere(QStringLiteral("datePickerDialog")))) != nullptr; }))
            << "the date chip opens no date picker";
        picker->calendar()->setSelectedDate(outside);
        ASSERT_TRUE(clickOn(picker->saveButton()));
        advance(100ms);
        ASSERT_TRUE(waitFor([&] {
            return logic.customWindow() && logic.status()() == FinancialCalendarLogic::Status::success && listed(outside);
        })) << "the picked date loads no window around it";
        ASSERT_FALSE(listed(logic.today())) << "the picked window still holds today";
        advance(500ms);
        EXPECT_EQ(page.timeline()->pinnedDay(), outside) << "the timeline is not anchored on the picked date";
        picture(QStringLiteral("14-calendar-") + key + QStringLiteral("-picked"));

        QWidget *today = nullptr;
        ASSERT_TRUE(waitFor([&] { return (today = shownNamedOne(&page, QStringLiteral("calendarBackToToday"))) != nullptr; }))
            << "a picked date away from today offers no way back to today";
        ASSERT_TRUE(clickOn(today));
        advance(100ms);
        ASSERT_TRUE(waitFor([&] { return !logic.customWindow() && listed(logic.today()); }));
        advance(500ms);
        EXPECT_EQ(page.timeline()->pinnedDay(), logic.today()) << "back to today does not show today at the top";
    }

    // The page of that class a market tab shows: the tab's page itself or
    // one inside it; null for none.
    template <typename Page>
    static Page *pageOf(QWidget *shown)
    {
        auto *page = qobject_cast<Page *>(shown);
        return page || !shown ? page : shown->findChild<Page *>();
    }

    // Whether a market tab's page shows its data: a quote list its first
    // rows, the stock workspace its indices and its boards.
    static bool showsItsData(QWidget *page)
    {
        if (StockPage *stocks = pageOf<StockPage>(page)) {
            const StockLogic &logic = stocks->logic();
            return !logic.isLoading() && !logic.industryList().isEmpty() && !stocks->indexList()->panels().isEmpty();
        }
        MarketListPage *quotes = pageOf<MarketListPage>(page);
        const MarketListLogic *logic = quotes ? &quotes->list()->logic() : nullptr;
        return logic && !logic->loading()() && !logic->list().isEmpty();
    }

    // The shown market page named prefix and its key, once its data shows;
    // null when it never does.
    QWidget *marketPageWithData(const QString &prefix) const
    {
        QWidget *page = nullptr;
        waitFor([&] { return showsItsData(page = named(prefix + QLatin1Char('*'))); });
        return showsItsData(page) ? page : nullptr;
    }

    // The first board of the stock workspace opens its industry's page,
    // whose first stocks are listed.
    void openAnIndustry(QWidget *stocks)
    {
        QWidget *board = nullptr;
        for (const ElidedTextLabel *name : stocks->findChildren<ElidedTextLabel *>(QStringLiteral("industryName")))
            if (!board && isShown(name))
                board = name->parentWidget();
        ASSERT_NE(board, nullptr) << "the stock workspace shows no industry board";
        scrollIntoView(board);
        advance(100ms);
        ASSERT_TRUE(clickOn(board)) << "the industry board";
        ASSERT_TRUE(waitFor([&] { return route() == IndustryDetailRoute::routeName(); }))
            << "the board leads to " << route().toStdString();
        ASSERT_TRUE(waitFor([&] {
            auto *page = qobject_cast<IndustryDetailPage *>(named(QStringLiteral("industryDetailPage")));
            return page && !page->logic().loading()() && !page->logic().stocks().isEmpty();
        })) << "the industry's page lists no stocks";
        advance(500ms);
    }

    void closeSettings()
    {
        if (QWidget *done = shownAnywhere(QStringLiteral("settings-dialog-done"))) {
            EXPECT_TRUE(clickOn(done));
        }
        EXPECT_TRUE(waitFor([] { return !shownAnywhere(QStringLiteral("full-desktop-settings-dialog")); }));
    }

    OrderTicketPanel *ticket() const { return qobject_cast<OrderTicketPanel *>(named(QStringLiteral("orderTicketPanel"))); }
    FullDesktopPositionsPanel *positions() const
    {
        for (auto *panel : window->findChildren<FullDesktopPositionsPanel *>())
            if (isShown(panel))
                return panel;
        return nullptr;
    }
    QWidget *assetMonitor() const { return named(QStringLiteral("riskPanel")); }

    // Clicks the entry of the open pop-up menu whose text holds text.
    static ::testing::AssertionResult chooseFromMenu(const QString &text)
    {
        QMenu *menu = nullptr;
        if (!waitFor([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; }))
            return ::testing::AssertionFailure() << "no menu opened";
        QStringList offered;
        for (QAction *action : menu->actions()) {
            offered << action->text();
            if (action->text().contains(text) && action->isEnabled()) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
                nextFrames();
                return ::testing::AssertionSuccess();
            }
        }
        menu->close();
        return ::testing::AssertionFailure() << "the menu offers no \"" << text.toStdString() << "\" among \""
                                             << offered.join(u"\", \"").toStdString() << "\"";
    }

    // Chooses a tab of the positions panel as a click on it does.
    ::testing::AssertionResult choosePositionsTab(const QString &tab)
    {
        FullDesktopPositionsPanel *panel = positions();
        if (!panel)
            return ::testing::AssertionFailure() << "the trade destination shows no positions panel";
        SectionTabs *tabs = panel->tabRow();
        const qsizetype index = Tabs::all().indexOf(tab);
        const QList<QRectF> rects = tabs->tabRects();
        if (index < 0 || index >= rects.size())
            return ::testing::AssertionFailure() << "the positions panel has no tab " << tab.toStdString();
        const QPoint centre = rects[index].center().toPoint();
        if (!tabs->strip()->rect().contains(centre))
            return ::testing::AssertionFailure() << "the tab \"" << tabs->shownText(tab).toStdString()
                                                 << "\" lies outside its bar";
        QTest::mouseClick(tabs->strip(), Qt::LeftButton, Qt::NoModifier, centre);
        nextFrames();
        if (!waitFor([&] { return !panel->state().isLoading() && panel->state().selectedTab() == tab; }))
            return ::testing::AssertionFailure() << "the tab " << tab.toStdString() << " never loaded";
        nextFrames();
        return ::testing::AssertionSuccess();
    }

    // The rows the positions panel shows now, each as its cells' texts.
    QList<QStringList> shownRows() const
    {
        QList<QStringList> rows;
        if (FullDesktopPositionsPanel *panel = positions())
            for (PositionOrderRow *row : panel->table()->rows())
                if (isShown(row))
                    rows << shownTexts(row);
        return rows;
    }
    // The shown row of a ticker, or null.
    PositionOrderRow *rowOf(const QString &ticker, const QString &direction = {}) const
    {
        if (FullDesktopPositionsPanel *panel = positions())
            for (PositionOrderRow *row : panel->table()->rows()) {
                const QStringList texts = shownTexts(row);
                if (isShown(row) && texts.contains(ticker) && (direction.isEmpty() || texts.contains(direction)))
                    return row;
            }
        return nullptr;
    }

    // The funds tab's figure of a line ("账户余额", "可用余额", ...).
    QString fundsLine(const QString &label)
    {
        EXPECT_TRUE(choosePositionsTab(Tabs::funds));
        return lineValue(positions(), fullDesktopText(label));
    }

    // The figure after a label among the shown texts of a panel.
    static QString textAfter(const QWidget *root, const QString &label)
    {
        const QStringList texts = shownTexts(root);
        const qsizetype at = texts.indexOf(label);
        return at >= 0 && at + 1 < texts.size() ? texts[at + 1] : QString();
    }

    // The shown trade result card's detail lines, label to value.
    static QMap<QString, QString> confirmationLines()
    {
        QMap<QString, QString> lines;
        QWidget *card = shownAnywhere(QStringLiteral("desktopTradeResultCard"));
        if (!card)
            return lines;
        const QList<QWidget *> labels = shownNamed(card, QStringLiteral("tradeResultDetailLabel"));
        const QList<QWidget *> values = shownNamed(card, QStringLiteral("tradeResultDetailValue"));
        for (qsizetype i = 0; i < labels.size() && i < values.size(); ++i)
            lines.insert(shownText(labels[i]), shownText(values[i]));
        return lines;
    }

    // Waits for the result card to settle out of its loading state.
    ::testing::AssertionResult confirmationShown()
    {
        const bool settled = waitFor([] {
            QWidget *card = shownAnywhere(QStringLiteral("desktopTradeResultCard"));
            return card && !shownNamed(card, QStringLiteral("tradeResultDetailValue")).isEmpty();
        });
        if (!settled)
            return ::testing::AssertionFailure() << "no confirmation with the order's details appeared";
        // The settled card fades in on the clock, which stands still here
        // unless the road moves it: a trader sees it once the fade is over.
        for (int frame = 0; frame < 60; ++frame) {
            QWidget *card = shownAnywhere(QStringLiteral("desktopTradeResultCard"));
            if (!card || !card->graphicsEffect())
                return ::testing::AssertionSuccess();
            advance(std::chrono::milliseconds(16));
        }
        return ::testing::AssertionFailure() << "the confirmation was still fading in after a second";
    }

    void dismissConfirmation()
    {
        if (QWidget *done = shownAnywhere(QStringLiteral("tradeResultAction"))) {
            EXPECT_TRUE(reachable(done)) << "the confirmation's own action";
            clickAnyway(done);
        }
        EXPECT_TRUE(waitFor([] { return !shownAnywhere(QStringLiteral("desktopTradeResultCard")); }));
    }

    // The ticket on an instrument, chosen from the watchlist's row.
    ::testing::AssertionResult chooseInstrument(const QString &ticker)
    {
        QWidget *row = nullptr;
        waitFor([&] { return (row = named(QStringLiteral("stockRow-*-") + ticker)) != nullptr; });
        if (::testing::AssertionResult clicked = clickOn(row); !clicked)
            return ::testing::AssertionFailure() << "the watchlist's row of " << ticker.toStdString()
                                                 << " cannot be chosen: " << clicked.message();
        // A single tap is told from a double one after a short while.
        advance(1s);
        if (!waitFor([&] { return ticket() && ticket()->form().instrument().ticker == ticker && ticket()->form().detail(); }))
            return ::testing::AssertionFailure()
                << "the ticket never showed " << ticker.toStdString() << "; it shows "
                << (ticket() ? (ticket()->form().hasSymbol() ? ticket()->form().instrument().ticker : QStringLiteral("nothing")).toStdString()
                            : "no ticket")
                << (ticket() && ticket()->form().detail() ? " with its detail" : " without a detail");
        nextFrames();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(TraderRoad, SignsInWithTheDemoAccountAndOpensTheWorkbench)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NE(workbench(), nullptr) << "the home page is not the full-desktop workbench";
    EXPECT_EQ(workbench()->topNavigation()->activeId(), QStringLiteral("trade"));
    picture(QStringLiteral("02-workbench"));
}

// A currency is named as the server names its coin wherever it shows (the
// funding dialog's chip, the order confirmations), not with a dash.
TEST_F(TraderRoad, CurrenciesAreNamedAsTheServerNamesThem)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    const auto page = DependencyContainer::instance().find<PageService>();
    for (const CoinType coin : {CoinType::usdt, CoinType::usd}) {
        const QString shown = name(coin);
        EXPECT_NE(shown, QStringLiteral("\u2014")) << enumEntry(coin).name.toString().toStdString();
        EXPECT_EQ(shown, page->getCoinNickname(coinTypeEnum(coin)));
    }
}

// Every destination of the workbench shows its workspace (News included),
// and so do the standard shell's destinations and the compact face's pages.
TEST_F(TraderRoad, EveryDestinationShowsItsWorkspace)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    for (const QString &id : kDestinations) {
        SCOPED_TRACE(id.toStdString());
        ASSERT_TRUE(openDestination(id));
        advance(1s);
        QWidget *page = shownPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(shownNamedOne(page, QStringLiteral("emptyDestination")), nullptr) << "an empty destination";
        // A destination's first load is an answer from the back end.
        EXPECT_TRUE(waitFor([page] { return !shownTexts(page).isEmpty(); }))
            << "the destination \"" << id.toStdString() << "\" shows a blank page: " << describe(page).toStdString();
        picture(QStringLiteral("03-destination-") + id);
    }
}

// Waits for the standard shell's market and trade pages and the compact face's pages.
TEST_F(TraderRoad, TheStandardShellAndTheCompactFaceShowTheirPages)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(chooseDesktopMode(DesktopUiMode::simple));
    QWidget *rail = named(QStringLiteral("standardShellRail"));
    ASSERT_NE(rail, nullptr);
    picture(QStringLiteral("04-standard-shell"));
    for (QWidget *page : shownNamed(window.get(), QStringLiteral("emptyHomePage")))
        ADD_FAILURE() << "the standard shell shows an empty page: " << describe(page).toStdString();
    advance(2s);
    EXPECT_FALSE(shownTexts(named(QStringLiteral("marketContentCard"))).isEmpty())
        << "the standard shell's market page stays empty";

    // Narrower than 960 the compact face shows its four pages.
    resizeTo(QSize(900, 800));
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("compactHomeFace")) != nullptr; }))
        << "a window of 900 shows no compact face";
    advance(2s);
    picture(QStringLiteral("04-compact-face"));
    QWidget *face = named(QStringLiteral("compactHomeFace"));
    QWidget *bar = named(QStringLiteral("compactBottomBar"));
    QStringList pageTexts = shownTexts(face);
    for (const QString &text : shownTexts(bar))
        pageTexts.removeOne(text);
    EXPECT_FALSE(pageTexts.isEmpty()) << "the compact face is an empty page with a tab bar";
}

// A change of the colour scheme restyles every open window at once, also
// with the whole workbench open, both ways, from the settings dialog's row.
TEST_F(TraderRoad, TheSchemeChangesBothWaysWithTheWholeWorkbenchOpen)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(openWholeWorkbench());
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark, ThemeMode::light}) {
        SCOPED_TRACE(int(mode));
        openSettings(0);
        QWidget *row = shownAnywhere(QStringLiteral("settings-theme-%1").arg(int(mode)));
        const RestyleWatch watch;
        ASSERT_TRUE(clickOn(row));
        EXPECT_EQ(watch.destroyedMidway(), QStringList())
            << "widgets were deleted while the style sheet was still being applied";
        advance(500ms);
        const Brightness brightness = mode == ThemeMode::light ? Brightness::light : Brightness::dark;
        EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(),
                  buildAppTheme(brightness)->colorScheme.color(ColorRole::background));
        closeSettings();
        picture(QStringLiteral("05-scheme-") + (mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark")));
    }
}

// Every language of the settings applies live: the destinations' names
// follow at once, and Chinese leaves none of the workbench's own texts in
// English.
TEST_F(TraderRoad, EveryLanguageAppliesLive)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    const QStringList english{QStringLiteral("Market overview"), QStringLiteral("Sign out"),
                              QStringLiteral("Ask · Buy"), QStringLiteral("Bid · Sell"), QStringLiteral("MA value")};
    for (const QString &code : {QStringLiteral("zh"), QStringLiteral("ja"), QStringLiteral("ko"), QStringLiteral("ar"),
                                QStringLiteral("vi"), QStringLiteral("th"), QStringLiteral("en")}) {
        SCOPED_TRACE(code.toStdString());
        openSettings(2);
        QWidget *row = shownAnywhere(QStringLiteral("settings-language-") + code);
        ASSERT_TRUE(clickOn(row)) << "no language row " << code.toStdString();
        advance(500ms);
        closeSettings();
        EXPECT_EQ(shownText(destinationTab(QStringLiteral("trade"))), desktopTextForLanguage(QStringLiteral("交易"), code))
            << "the destination's name did not follow the language";
        if (code == QLatin1String("zh")) {
            for (const QString &id : kDestinations) {
                ASSERT_TRUE(openDestination(id));
                for (const QString &text : shownTexts(window.get()))
                    EXPECT_FALSE(english.contains(text)) << "\"" << text.toStdString() << "\" stays English on "
                                                         << id.toStdString();
            }
            ASSERT_TRUE(openDestination(QStringLiteral("trade")));
            picture(QStringLiteral("06-language-zh"));
        }
    }
    // In the smallest window every destination stays in reach after a live
    // switch: the bar fits its row again once the longer names are in.
    resizeTo(QSize(1280, 800));
    for (const QString &code : {QStringLiteral("ja"), QStringLiteral("ko"), QStringLiteral("th"), QStringLiteral("en")}) {
        SCOPED_TRACE(code.toStdString());
        openSettings(2);
        ASSERT_TRUE(clickOn(shownAnywhere(QStringLiteral("settings-language-") + code)));
        advance(500ms);
        closeSettings();
        for (const QString &id : kDestinations)
            EXPECT_TRUE(reachable(destinationTab(id))) << id.toStdString();
    }
}

// The desktop mode switches to the standard shell and back to the
// workbench: in the standard shell Ctrl+, leads to the settings centre,
// whose system page holds the mode choice.
TEST_F(TraderRoad, TheDesktopModeSwitchesThereAndBack)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(chooseDesktopMode(DesktopUiMode::simple));
    // The trader types into the terminal's own window; without a window
    // manager (a bare X server) nothing hands it back the focus the closed
    // settings dialog held.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Comma, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return route() == QStringLiteral("/settings"); }))
        << "in the standard shell Ctrl+, leads nowhere; at " << route().toStdString();
    const QList<QWidget *> system = shownWithText(window.get(), keyText(QStringLiteral("settingPage_system")));
    ASSERT_FALSE(system.isEmpty()) << "the settings centre offers no system page";
    // The page slides in; a trader clicks once it is there.
    EXPECT_TRUE(waitFor([&] { return bool(reachable(system.back())); })) << reachable(system.back()).message();
    picture(QStringLiteral("04-standard-shell-settings"));
    ASSERT_TRUE(clickOn(system.back()));
    ASSERT_TRUE(waitFor([&] { return route() == QStringLiteral("/settings/system"); }))
        << "the system entry leads to " << route().toStdString();
    QComboBox *mode = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (auto *choice : window->findChildren<QComboBox *>())
            if (isShown(choice) && choice->findData(QStringLiteral("full")) >= 0)
                mode = choice;
        return mode != nullptr;
    })) << "the system page shows no desktop mode choice";
    picture(QStringLiteral("04-standard-shell-system"));
    mode->setFocus();
    QTest::keyClick(mode, Qt::Key_Down);
    ASSERT_TRUE(waitFor([&] { return global().desktopUiMode()() == DesktopUiMode::full; }))
        << "the mode choice did not change the desktop mode";
    // Back from the system page and the settings centre: the workbench.
    for (const QString &page : {QStringLiteral("/settings"), QStringLiteral("/home")}) {
        QWidget *back = nullptr;
        ASSERT_TRUE(waitFor([&] { return (back = named(QStringLiteral("settingsBack"))) && reachable(back); }))
            << "no back button on " << route().toStdString();
        ASSERT_TRUE(clickOn(back));
        ASSERT_TRUE(waitFor([&] { return route() == page; })) << "back leads to " << route().toStdString();
    }
    ASSERT_TRUE(waitFor([&] { return workbench() && named(QStringLiteral("orderTicketSubmit")); }))
        << "the full mode did not bring the workbench back; at " << route().toStdString();
}

// What a trader needs first lies inside the window and answers: the
// ticket's submit button, the positions' close action and every
// destination.
class TraderRoadEssentials : public TraderRoad {
protected:
    void expectInsideAt(QSize size)
    {
        ASSERT_NO_FATAL_FAILURE(signIn());
        resizeTo(size);
        advance(500ms);
        for (const QString &id : kDestinations)
            EXPECT_TRUE(reachable(destinationTab(id))) << "the destination \"" << id.toStdString() << "\"";
        ASSERT_TRUE(waitFor([&] { return ticket() && ticket()->submitButton()->isEnabled(); }))
            << "the ticket's submit button never became ready";
        EXPECT_TRUE(reachable(ticket()->submitButton())) << "the ticket's submit button";
        ASSERT_TRUE(choosePositionsTab(Tabs::positions));
        PositionOrderRow *row = rowOf(QStringLiteral("BTCUSDT"));
        ASSERT_NE(row, nullptr) << "the demo account's BTCUSDT position is not listed";
        EXPECT_TRUE(reachable(row->findChild<QPushButton *>())) << "the position's close action";
        picture(QStringLiteral("07-essentials"));
        // Every tab of the positions panel lies in its bar, the funds tab
        // too, without scrolling it.
        for (const QString &tab : Tabs::all())
            EXPECT_TRUE(choosePositionsTab(tab)) << "the positions panel's tab " << tab.toStdString();
        EXPECT_DOUBLE_EQ(positions()->tabRow()->maxScrollExtent(), 0) << "the positions panel's tabs scroll";
        // A limit order's fields lie in the ticket's view as it opens.
        QWidget *limit = nullptr;
        for (auto *choice : ticket()->findChildren<OrderTicketChoiceButton *>())
            if (choice->source() == OrderTicketForm::limitOrderLabel)
                limit = choice;
        ASSERT_TRUE(clickOn(limit)) << "the ticket's limit order choice";
        EXPECT_TRUE(reachable(ticket()->field(OrderTicketField::price)->field())) << "the limit order's price";
        EXPECT_TRUE(reachable(ticket()->field(OrderTicketField::quantity)->field())) << "the limit order's quantity";
        EXPECT_TRUE(reachable(ticket()->submitButton())) << "the ticket's submit button of a limit order";
        picture(QStringLiteral("07-essentials-limit"));
    }
};

TEST_F(TraderRoadEssentials, LieInsideTheWindowAt1920x1080)
{
    expectInsideAt(QSize(1920, 1080));
}

TEST_F(TraderRoadEssentials, LieInsideTheWindowAt1280x800)
{
    expectInsideAt(QSize(1280, 800));
}

// The steps that trade, walked at both window sizes: at each, the trader
// reaches every figure the checks read.
class TraderRoadTrades : public TraderRoad, public ::testing::WithParamInterface<QSize> {
protected:
    TraderRoadTrades() { walkAt(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(AtBothSizes, TraderRoadTrades, ::testing::Values(QSize(1920, 1080), QSize(1280, 800)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return "At" + std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

// A market buy of 0.01 BTC: the ticket estimates it, the venue fills it at
// the ask, and the confirmation, the positions, the funds tab, the asset
// monitor and the ticket agree on the new figures.
TEST_P(TraderRoadTrades, BuysAHundredthOfABitcoinAtMarket)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_TRUE(chooseInstrument(QStringLiteral("BTCUSDT")));
    OrderTicketPanel *form = ticket();
    ASSERT_TRUE(typeInto(form->field(OrderTicketField::quantity), QStringLiteral("0.01")));
    // Margin 43,001.5 x 0.01 / 5 = 86.003 and the open fee 0.2150075.
    EXPECT_EQ(lineValue(form, fullDesktopText(QStringLiteral("预计占用资金"))), QStringLiteral("86.21 USDT"))
        << "the ticket's estimated funds for 0.01 BTC at 5x";
    // The largest quantity in steps of 0.0001 whose margin and fee the
    // available 7,793.9775 cover: 7,793.9775 / (8,600.3 + 21.50075) = 0.90398...
    EXPECT_EQ(lineValue(form, fullDesktopText(QStringLiteral("最大可买"))), QStringLiteral("0.9039 BTCUSDT"))
        << "the ticket's maximum quantity counts crypto in whole coins";
    EXPECT_EQ(lineValue(form, fullDesktopText(QStringLiteral("可用资金"))), QStringLiteral("7,793.97 USDT"));
    ASSERT_TRUE(clickOn(form->submitButton()));
    ASSERT_TRUE(confirmationShown()) << "0.01 BTC at market";
    picture(QStringLiteral("08-bought-btc"));
    dismissConfirmation();

    ASSERT_TRUE(choosePositionsTab(Tabs::positions));
    PositionOrderRow *bought = nullptr;
    ASSERT_TRUE(waitFor([&] { return (bought = rowOf(QStringLiteral("BTCUSDT"), QStringLiteral("0.01"))) != nullptr; }))
        << "no position of 0.01 BTCUSDT: " << shownTexts(positions()).join(u" | ").toStdString();
    EXPECT_TRUE(shownTexts(bought).contains(QStringLiteral("43001.5"))) << shownTexts(bought).join(u" | ").toStdString();

    // Balance 10,097.9275 - 0.2150075 = 10,097.7124925; margin
    // 2,283.20 + 86.003 = 2,369.203; the server's available 7,428.5094925;
    // floating 279.25 - 0.01 (the buy closes at the bid) = 279.24, so the
    // available funds, floating profit counted in, 7,707.7494925 on the
    // funds tab, the ticket and the asset monitor alike.
    advance(1s);
    EXPECT_EQ(fundsLine(QStringLiteral("账户余额")), QStringLiteral("10,097.71 USDT"));
    EXPECT_EQ(fundsLine(QStringLiteral("已用保证金")), QStringLiteral("2,369.20 USDT"));
    EXPECT_EQ(fundsLine(QStringLiteral("可用余额")), QStringLiteral("7,707.74 USDT"));
    EXPECT_EQ(fundsLine(QStringLiteral("浮动盈亏")), QStringLiteral("279.24 USDT"));
    EXPECT_EQ(lineValue(ticket(), fullDesktopText(QStringLiteral("可用资金"))), QStringLiteral("7,707.74 USDT"))
        << "the ticket's available funds after the buy";
    EXPECT_EQ(textAfter(assetMonitor(), fullDesktopText(QStringLiteral("可用余额"))), QStringLiteral("7,707.74 USDT"))
        << "the asset monitor: " << shownTexts(assetMonitor()).join(u" | ").toStdString();
}

// A limit buy of 1,000 EURUSD under the market rests among the open orders
// with its margin frozen; cancelling it from its row gives the margin back
// and leaves the seeded XAUUSD order listed.
TEST_P(TraderRoadTrades, PlacesAndCancelsALimitOrder)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_TRUE(chooseInstrument(QStringLiteral("EURUSD")));
    OrderTicketPanel *form = ticket();
    QWidget *limit = nullptr;
    for (auto *choice : form->findChildren<OrderTicketChoiceButton *>())
        if (choice->source() == OrderTicketForm::limitOrderLabel)
            limit = choice;
    ASSERT_TRUE(clickOn(limit)) << "the ticket's limit order choice";
    ASSERT_TRUE(typeInto(form->field(OrderTicketField::price), QStringLiteral("1.08000")));
    ASSERT_TRUE(typeInto(form->field(OrderTicketField::quantity), QStringLiteral("1000")));
    ASSERT_TRUE(clickOn(form->submitButton()));
    ASSERT_TRUE(confirmationShown()) << "the limit buy";
    picture(QStringLiteral("09-limit-placed"));
    dismissConfirmation();

    ASSERT_TRUE(choosePositionsTab(Tabs::openOrders));
    ASSERT_TRUE(waitFor([&] { return rowOf(QStringLiteral("EURUSD")); }))
        << "the new limit order is not among the open orders: " << shownTexts(positions()).join(u" | ").toStdString();
    // The ticket's funds follow the wallet, which reloads a second after
    // the order's frame.
    advance(1s);
    // Frozen at 50x: 300 + 1.08000 x 1,000 / 50 = 321.60; the server's
    // available 7,514.7275 - 21.6 = 7,493.1275, with the floating profit
    // 7,772.3775.
    EXPECT_EQ(fundsLine(QStringLiteral("冻结金额")), QStringLiteral("321.60 USDT"));
    EXPECT_EQ(fundsLine(QStringLiteral("可用余额")), QStringLiteral("7,772.37 USDT"));
    EXPECT_EQ(lineValue(ticket(), fullDesktopText(QStringLiteral("可用资金"))), QStringLiteral("7,772.37 USDT"))
        << "the ticket's available funds with the limit order resting";

    // The row opens its detail strip, whose button cancels the order.
    ASSERT_TRUE(choosePositionsTab(Tabs::openOrders));
    ASSERT_TRUE(clickOn(rowOf(QStringLiteral("EURUSD"))))
        << "the open orders show no rows when their tab is chosen again: "
        << shownTexts(positions()).join(u" | ").toStdString();
    QWidget *cancel = nullptr;
    ASSERT_TRUE(waitFor([&] {
        const QList<QWidget *> found = shownWithText(positions(), fullDesktopText(QStringLiteral("撤销委托")));
        cancel = found.isEmpty() ? nullptr : found.front();
        return cancel != nullptr;
    })) << "the open order's row offers no cancel action";
    ASSERT_TRUE(clickOn(cancel));
    const QString cancelled = fullDesktopText(QStringLiteral("限价委托已撤销。"));
    EXPECT_TRUE(waitFor([&] { return shownAnywhere(QStringLiteral("tradeFeedbackMessage")) != nullptr; }))
        << "no notice tells that the order was cancelled";
    if (QWidget *notice = shownAnywhere(QStringLiteral("tradeFeedbackMessage"))) {
        EXPECT_EQ(shownText(notice), cancelled);
    }
    picture(QStringLiteral("10-limit-cancelled"));
    advance(1s);
    ASSERT_TRUE(choosePositionsTab(Tabs::openOrders));
    EXPECT_EQ(rowOf(QStringLiteral("EURUSD")), nullptr) << "the cancelled order stays listed";
    EXPECT_NE(rowOf(QStringLiteral("XAUUSD")), nullptr)
        << "after the cancel the open orders show no rows: " << shownTexts(positions()).join(u" | ").toStdString();
    EXPECT_EQ(positions()->tabRow()->shownText(Tabs::openOrders), fullDesktopText(Tabs::openOrders) + QStringLiteral(" (1)"));
    EXPECT_EQ(fundsLine(QStringLiteral("冻结金额")), QStringLiteral("300.00 USDT"));
    EXPECT_EQ(fundsLine(QStringLiteral("可用余额")), QStringLiteral("7,793.97 USDT"));
    EXPECT_EQ(lineValue(ticket(), fullDesktopText(QStringLiteral("可用资金"))), QStringLiteral("7,793.97 USDT"));
}

// The demo account's BTCUSDT sell of 0.5 at 43,500.0 closes at the ask of
// 43,001.5: first 0.2 of it, then the rest. Each close's confirmation
// states the fill, and the funds follow it to the digit.
TEST_P(TraderRoadTrades, ClosesAPositionPartlyThenFully)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_TRUE(choosePositionsTab(Tabs::positions));
    const QString sell = shownTexts(rowOf(QStringLiteral("BTCUSDT"))).value(2);
    struct Close {
        QString qty;
        QString profit;
        QString left;
        QString balance;
        QString margin;
        QString available;
    };
    // 0.2: profit (43,500.0 - 43,001.5) x 0.2 = 99.70, fee 4.30015, margin
    // back 870, floating left 149.55 + 30; then 0.3: profit 149.55, fee
    // 6.450225, margin back 1,305, floating left 30.
    const QList<Close> closes{
        {QStringLiteral("0.2"), QStringLiteral("99.70"), QStringLiteral("0.3"), QStringLiteral("10,193.32 USDT"),
         QStringLiteral("1,413.20 USDT"), QStringLiteral("8,659.67 USDT")},
        {QStringLiteral("0.3"), QStringLiteral("149.55"), QString(), QStringLiteral("10,336.42 USDT"),
         QStringLiteral("108.20 USDT"), QStringLiteral("9,958.22 USDT")},
    };
    QString held = QStringLiteral("0.5");
    for (const Close &close : closes) {
        SCOPED_TRACE(close.qty.toStdString());
        ASSERT_TRUE(choosePositionsTab(Tabs::positions));
        PositionOrderRow *row = rowOf(QStringLiteral("BTCUSDT"));
        ASSERT_NE(row, nullptr) << "the BTCUSDT position is not listed";
        ASSERT_TRUE(clickOn(row->findChild<QPushButton *>())) << "the position's close button";
        // The close asks for the quantity in a field that starts at what is held.
        QLineEdit *quantity = nullptr;
        ASSERT_TRUE(waitFor([&] {
            for (QWidget *shown : QApplication::allWidgets())
                if (auto *field = qobject_cast<QLineEdit *>(shown); field && isShown(field) && field->text() == held)
                    quantity = field;
            return quantity != nullptr;
        })) << "the close asks for no quantity, starting at the " << held.toStdString() << " held";
        ASSERT_TRUE(typeInto(quantity, close.qty));
        const QList<QWidget *> confirm = shownWithText(quantity->window(), fullDesktopText(QStringLiteral("确认平仓")));
        ASSERT_FALSE(confirm.isEmpty()) << "the close's dialog has no confirm button: "
                                        << shownTexts(quantity->window()).join(u" | ").toStdString();
        ASSERT_TRUE(clickOn(confirm.front()));
        ASSERT_TRUE(confirmationShown()) << "the close of " << close.qty.toStdString();
        const QMap<QString, QString> lines = confirmationLines();
        EXPECT_EQ(lines.value(keyText(QStringLiteral("tradeOrder_historySearch_isBuy"))), sell)
            << "the confirmation's direction is not the position's";
        EXPECT_EQ(lines.value(keyText(QStringLiteral("tradeOrder_holdingList_qty"))), close.qty);
        EXPECT_EQ(lines.value(keyText(QStringLiteral("tradeOrder_holdingList_price"))), QStringLiteral("43500.0"));
        EXPECT_EQ(lines.value(keyText(QStringLiteral("noticeCenter_tpl_closeTradeSuccessful_p5"))),
                  QStringLiteral("43001.5"))
            << "the confirmation's close price is not the fill's";
        EXPECT_TRUE(lines.value(keyText(QStringLiteral("tradeOrder_profitLoss"))).contains(close.profit))
            << "the confirmation's profit " << lines.value(keyText(QStringLiteral("tradeOrder_profitLoss"))).toStdString()
            << " is not the fill's " << close.profit.toStdString();
        picture(QStringLiteral("11-closed-") + close.qty);
        dismissConfirmation();
        advance(1s);
        ASSERT_TRUE(choosePositionsTab(Tabs::positions));
        if (close.left.isEmpty())
            EXPECT_EQ(rowOf(QStringLiteral("BTCUSDT")), nullptr) << "the closed position stays listed";
        else
            EXPECT_TRUE(rowOf(QStringLiteral("BTCUSDT")) && shownTexts(rowOf(QStringLiteral("BTCUSDT"))).contains(close.left))
                << "the position does not show what is left of it";
        EXPECT_EQ(fundsLine(QStringLiteral("账户余额")), close.balance);
        EXPECT_EQ(fundsLine(QStringLiteral("已用保证金")), close.margin);
        EXPECT_EQ(fundsLine(QStringLiteral("可用余额")), close.available);
        EXPECT_EQ(lineValue(ticket(), fullDesktopText(QStringLiteral("可用资金"))), close.available)
            << "the ticket's available funds";
        held = close.left;
    }
}

// A quote list's row opens the instrument's detail page: in the standard
// shell, the market summary's "More" beside its featured row.
// Waits for a list row to open the market detail page.
TEST_F(TraderRoad, ARowOfAQuoteListOpensTheDetailPage)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(chooseDesktopMode(DesktopUiMode::simple));
    // The stock workspace comes first; the quote lists and their summary
    // strip follow on the other market tabs.
    QList<QWidget *> tabs;
    ASSERT_TRUE(waitFor([&] { return (tabs = shownNamed(window.get(), QStringLiteral("marketTabChip"))).size() > 1; }))
        << "the market workspace shows no market tabs";
    ASSERT_TRUE(clickOn(tabs.at(1))) << "the second market tab";
    advance(1s);
    picture(QStringLiteral("11-quote-list"));
    QWidget *more = nullptr;
    ASSERT_TRUE(waitFor([&] { return (more = named(QStringLiteral("featuredMore"))) != nullptr; }))
        << "the standard shell's market workspace shows no featured row";
    ASSERT_TRUE(clickOn(more)) << "the featured row's More";
    ASSERT_TRUE(waitFor([&] { return route() == QStringLiteral("/market/detail"); }))
        << "no list row opens the market detail page (the featured row's More does nothing)";
    advance(1s);
    picture(QStringLiteral("12-detail-page"));
}

// The standard shell's market destination as a trader walks it with the
// mouse: each market tab shows its data (a quote list its rows and summary,
// the stock workspace its indices and boards), a window too narrow for the
// rails opens them in the overview, and a board of the stock workspace
// opens its industry.
TEST_F(TraderRoad, EveryMarketTabShowsItsDataAndABoardOpensItsIndustry)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(chooseDesktopMode(DesktopUiMode::simple));
    const auto tabs = [&] { return shownNamed(window.get(), QStringLiteral("marketTabChip")); };
    ASSERT_TRUE(waitFor([&] { return tabs().size() > 1; })) << "the market workspace shows no market tabs";
    const qsizetype count = tabs().size();
    qsizetype stockTab = -1;
    for (qsizetype i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(clickOn(tabs().value(i))) << "the market tab";
        QWidget *page = marketPageWithData(QStringLiteral("desktop-market-"));
        ASSERT_NE(page, nullptr) << "the market tab's page never shows its data";
        const QString key = page->objectName().mid(int(qstrlen("desktop-market-")));
        if (key == u"stock")
            stockTab = i;
        else
            ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("featuredMore")) != nullptr; }))
                << "the " << key.toStdString() << " tab's summary shows no featured row";
        advance(1s);
        picture(QStringLiteral("15-market-") + key);
    }
    if (QWidget *overview = named(QStringLiteral("marketOverviewButton"))) {
        ASSERT_TRUE(clickOn(overview));
        QWidget *dialog = nullptr;
        ASSERT_TRUE(waitFor([&] { return (dialog = shownAnywhere(QStringLiteral("marketRailOverview"))) != nullptr; }))
            << "the overview button opens no overview";
        advance(1s);
        picture(QStringLiteral("15-market-overview"), dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
        ASSERT_TRUE(waitFor([] { return !shownAnywhere(QStringLiteral("marketRailOverview")); }));
    }
    ASSERT_GE(stockTab, 0) << "the market workspace has no stock tab";
    ASSERT_TRUE(clickOn(tabs().value(stockTab))) << "the stock tab";
    QWidget *stocks = marketPageWithData(QStringLiteral("desktop-market-stock"));
    ASSERT_NE(stocks, nullptr);
    ASSERT_NO_FATAL_FAILURE(openAnIndustry(stocks));
    picture(QStringLiteral("16-industry"));
}

// Steps walked at 1920x1080 only: the calendar rail stands beside the stock
// workspace in a window that wide, and the pictures of the compact face at
// its design size are taken once, in the run at that size.
class TraderRoadAt1920 : public TraderRoad {
protected:
    TraderRoadAt1920() { walkAt(QSize(1920, 1080)); }
};

// The compact face (a window below 960) opens on its market tab: the stock
// workspace first, then a quote list from the tabs above it.
using TraderRoadCompactMarket = TraderRoadAt1920;

TEST_F(TraderRoadCompactMarket, TheMarketTabShowsTheStockWorkspaceAndAQuoteList)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(chooseDesktopMode(DesktopUiMode::simple));
    // The trader narrows the window once the stock workspace shows its
    // indices.
    ASSERT_NE(marketPageWithData(QStringLiteral("desktop-market-stock")), nullptr);
    resizeTo(QSize(393, 851));
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("compactHomeFace")) != nullptr; }));
    QWidget *stocks = marketPageWithData(QStringLiteral("market-stock"));
    ASSERT_NE(stocks, nullptr) << "the compact market tab does not open on the stock workspace with its data";
    advance(1s);
    picture(QStringLiteral("17-compact-market-stock"));
    // Each index's figures show whole in the strip the narrow window gives
    // them.
    for (const IndexPanel *panel : pageOf<StockPage>(stocks)->indexList()->panels())
        for (const QLabel *figure : panel->findChildren<QLabel *>())
            EXPECT_GE(figure->width(), figure->sizeHint().width())
                << "the index's \"" << figure->text().toStdString() << "\" is cut";

    auto *tabs = qobject_cast<QTabBar *>(named(QStringLiteral("marketPageTabs")));
    ASSERT_NE(tabs, nullptr) << "the compact market tab shows no market tabs";
    QWidget *forex = nullptr;
    for (int i = 0; i < tabs->count() && !forex; ++i) {
        const QPoint centre = tabs->tabRect(i).center();
        if (!tabs->rect().contains(centre))
            continue;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, centre);
        nextFrames();
        if (QWidget *shown = named(QStringLiteral("market-*")); shown && shown->objectName() == u"market-forex")
            forex = marketPageWithData(QStringLiteral("market-forex"));
    }
    ASSERT_NE(forex, nullptr) << "no forex tab in reach, or its list never shows its rows";
    advance(1s);
    picture(QStringLiteral("17-compact-market-forex"));
    // The maker's logo, whose demo address never loads, leaves the logo
    // box's ground rather than a black disc.
    QWidget *logo = named(QStringLiteral("marketPage"))->findChild<RoundNetworkImage *>();
    ASSERT_TRUE(isShown(logo)) << "the branded header shows no maker logo";
    const QImage shown = window->grab().toImage();
    EXPECT_NE(shown.pixel(logo->mapTo(window.get(), logo->rect().center())), qRgb(0, 0, 0));
}

// A panel's "×" and the "关闭窗口" of its "⋯" menu take it out of the
// workspace, and the toolbar's "Add Window" brings it back.
TEST_F(TraderRoad, ClosesPanelsAndAddsOneBack)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto *risk = qobject_cast<DockPanelFrame *>(named(QStringLiteral("dock-frame-risk")));
    ASSERT_NE(risk, nullptr) << "the trade destination shows no asset monitor panel";
    ASSERT_TRUE(clickOn(risk->closeButton())) << "the panel's ×";
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("dock-frame-risk")) == nullptr; }))
        << "the panel's × does not close it";

    auto *news = qobject_cast<DockPanelFrame *>(named(QStringLiteral("dock-frame-news")));
    ASSERT_NE(news, nullptr) << "the trade destination shows no news panel";
    ASSERT_TRUE(clickOn(news->menuButton())) << "the panel's ⋯";
    ASSERT_TRUE(chooseFromMenu(fullDesktopText(QStringLiteral("关闭窗口")))) << "the panel's ⋯ menu";
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("dock-frame-news")) == nullptr; }))
        << "the ⋯ menu's close does not close the panel";

    ASSERT_TRUE(clickOn(named(QStringLiteral("dock-toolbar-add-window")))) << "the toolbar's Add Window";
    picture(QStringLiteral("13-add-window"));
    ASSERT_TRUE(chooseFromMenu(fullDesktopText(QStringLiteral("资产监控")))) << "Add Window's menu";
    EXPECT_TRUE(waitFor([&] { return named(QStringLiteral("dock-frame-risk")) != nullptr; }))
        << "Add Window did not bring the panel back";
}

// The standard shell's calendar rail on the stock workspace (and the
// stock workspace's calendar card in the compact face) counts the back
// end's summary; each panel opens its calendar's timeline at today, a busy
// day's More opens that day's page and back leads home again. The rail
// stands beside the stock workspace in a 1920 wide window only.
using TraderRoadCalendars = TraderRoadAt1920;

TEST_F(TraderRoadCalendars, TheCalendarRailOpensBothCalendarsAndADaysPage)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(chooseDesktopMode(DesktopUiMode::simple));
    ASSERT_NO_FATAL_FAILURE(walkBothCalendars(QStringLiteral("stockCalendarRail")));
    resizeTo(QSize(393, 851));
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("compactHomeFace")) != nullptr; }));
    advance(1s);
    ASSERT_NO_FATAL_FAILURE(walkBothCalendars(QStringLiteral("informationCard")));
}

} // namespace
} // namespace tavrin::test
