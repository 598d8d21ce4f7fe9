/*
 * Drives the assembled market dashboard with mouse and key events, then checks the result in the
 * panels' state and in the local back end's own data. SetUp signs in, waits for the socket and
 * then for the navigation to list its markets, so a test body starts from a loaded desk. Answers
 * that need no price movement are awaited with waitUntil; whatever depends on moving prices goes
 * through stepUntil, which also advances the virtual clock. Both settle the event loop before
 * reading state. Panels are found by slot id and rows by the text they show, so the lookups double
 * as checks of what is on screen.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/full_desktop_market_dashboard.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/dataSdk/ws/sender/market_data_sender.h"
#include "app/dataSdk/ws/web_socket_service.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_market_dashboard/chart/market_chart_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/chrome/market_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_depth_state.h"
#include "app/modules/home/views/full_desktop_market_dashboard/depth/market_depth_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/indices/market_indices_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/navigation/market_navigation_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/navigation/navigation_row.h"
#include "app/modules/home/views/full_desktop_market_dashboard/screener/market_screener_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/screener/market_screener_row.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/number_field.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_entry_dialog.h"
#include "app/modules/home/widgets/ladder/quote_price_ladder.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/services/global/account_service_table.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"

#include "backend/demo/demo_market.h"
#include "backend/demo/demo_order.h"
#include "support/clock_steps.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using Body = MarketNavigationState::Body;
using test::runTask;
using test::waitUntil;

// The market desk as the program builds it, signed in to the local back
// end, whose prices step every 100 ms of virtual time.
class MarketDeskFlowTest : public test::AccountBackendFixture {
protected:
    // Ten steps a second is one per 100 ms, the amount step() advances the clock by.
    MarketDeskFlowTest() : AccountBackendFixture(marketTicking(10)) {}

    // The order matters: session first, then the socket, then the dashboard that draws on both. A
    // failed ASSERT here ends SetUp and gtest skips the test body but still runs TearDown, which
    // therefore has to cope with a dashboard that was not built.
    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        page = startSignedInWithPages(QStringLiteral("10001"));
        const auto socket = registered<WebSocketService>();
        ASSERT_NE(socket, nullptr);
        ASSERT_TRUE(waitUntil([&] { return socket->isConnected()(); }));
        // The workspace store is in memory and new for each test, so nothing one test saves in it
        // reaches the next.
        dashboard = std::make_unique<FullDesktopMarketDashboard>(
            key, FullDesktopMarketDashboard::Options{.store = std::make_shared<test::MemoryWorkspaceStore>()});
        dashboard->resize(1600, 900);
        dashboard->show();
        settle();
        navigation = panel<MarketNavigationPanel>("market.list");
        ASSERT_NE(navigation, nullptr);
        // settle() sits inside the condition so that pending events are handled before each look
        // at the state. Without this wait a test could search the rows before the broker's markets
        // are listed.
        ASSERT_TRUE(waitUntil([&] {
            settle();
            return navigation->state().body() == Body::markets;
        }));
    }

    void TearDown() override
    {
        // The registry is reached through instance() and outlives the fixture, so an entry left by
        // one test would still be there in the next. Doing this here rather than at the end of the
        // test covers a test that stops early at an ASSERT.
        MarketSubscriptionRegistry::instance().unregister(otherOwner, MarketType::cryptoDepth);
        // The dashboard goes while the session still exists, and settle() lets events posted by
        // its destruction run before the base class ends that session.
        dashboard.reset();
        settle();
        AccountBackendFixture::TearDown();
    }

    // Gives null when the slot's body is of another type as well as when there is none. Tests rely
    // on this: "market.depth" holds a MarketDepthPanel for a crypto book but a MarketPanel framing
    // the ladder for a forex pair, so the type asked for also checks which one is shown.
    template <typename Panel>
    Panel *panel(const char *id) const
    {
        return qobject_cast<Panel *>(dashboard->panelBody(QString::fromLatin1(id)));
    }

    static void settle()
    {
        test::settleEvents(3);
    }

    // One step of the market, with what the socket then carries delivered.
    void step()
    {
        clock.advanceBy(100ms);
        settle();
    }

    // The helper gets settle() as its second step, so what each clock advance causes is delivered
    // before the condition is tried again.
    bool stepUntil(const std::function<bool()> &condition)
    {
        return test::stepClockUntil(clock, condition, [] { settle(); });
    }

    // Compares the whole title and returns the first match, or null if none is listed, which tests
    // also use to see that a row has gone. Look the row up again after the list changes instead of
    // keeping the pointer.
    NavigationRow *row(const QString &title) const
    {
        for (NavigationRow *shown : navigation->rows()) {
            if (shown->look().title == title)
                return shown;
        }
        return nullptr;
    }

    // Presses near the left edge at mid-height, not in the centre. The ASSERT leaves just this
    // helper: for a null target the failure is recorded and the calling test runs on.
    void click(QWidget *target)
    {
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(20, target->height() / 2));
        settle();
    }

    // Types the query and waits out the debounce and the answer.
    void search(const QString &query)
    {
        // Typed keys add to what the field holds, so an earlier query has to be cleared first.
        navigation->searchField()->clear();
        QTest::keyClicks(navigation->searchField(), query);
        // The debounce runs on the virtual clock, so it is this advance, not real waiting, that
        // lets the query go out.
        clock.advanceBy(MarketNavigationState::searchDelay);
        ASSERT_TRUE(waitUntil([&] {
            settle();
            return navigation->state().body() == Body::searchResults;
        }));
    }

    MarketScreenerPanel *screener() const { return panel<MarketScreenerPanel>("market.table"); }

    // Null means the ticker is not listed, or not yet, so tests wait on this to learn that the
    // list has loaded. The screener panel itself must already be in its slot.
    MarketScreenerRow *screenerRow(const QString &ticker) const
    {
        for (MarketScreenerRow *shown : screener()->rows()) {
            if (shown->quote().ticker == ticker)
                return shown;
        }
        return nullptr;
    }

    // The navigation's favourites list, opened.
    QStringList favouriteTitles()
    {
        // Clicks just when the favourites are not yet shown, so the helper can also be called with
        // the list already open.
        if (!navigation->state().showFavorites())
            click(row(QStringLiteral("自选")));
        // EXPECT is used because gtest's ASSERT macros cannot appear in a function that returns a
        // value. Both the loading flag and the spinner must be gone, or the rows read below might
        // not be the favourites.
        EXPECT_TRUE(waitUntil([&] {
            settle();
            return !navigation->state().loadingFavorites() &&
                   navigation->state().body() != MarketNavigationState::Body::favoritesSpinner;
        }));
        QStringList titles;
        for (NavigationRow *favourite : navigation->rows())
            titles.append(favourite->look().title);
        return titles;
    }

    FullDesktopWorkspaceKey key;
    std::shared_ptr<PageService> page;
    std::unique_ptr<FullDesktopMarketDashboard> dashboard;
    // Set in SetUp and pointing at a panel of the dashboard, so it must not be used once TearDown
    // has reset the dashboard.
    MarketNavigationPanel *navigation = nullptr;
    // Names a registry owner other than the dashboard; TearDown unregisters the same name.
    const QString otherOwner = QStringLiteral("market-desk-flow-book");
};

// One continuous session in which each stage builds on the selection left by the one before, so
// the stages cannot be reordered freely. For example, EURUSD is marked as selected among the
// favourites because the forex stage picked it.
TEST_F(MarketDeskFlowTest, PickSearchWatchTheBookAndLadderAndRemoveAFavourite)
{
    // The broker's markets; the indices load and stream.
    ASSERT_NE(row(QStringLiteral("电子货币")), nullptr);
    auto *indices = panel<MarketIndicesPanel>("market.indices");
    ASSERT_NE(indices, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        // The demo venue's six recommended indices.
        return indices->state().items().size() == 6;
    }));
    // Copied by value before the clock moves, so that the later price has something fixed to
    // differ from.
    const Decimal firstIndex = *indices->state().items().first().price;
    EXPECT_TRUE(stepUntil([&] { return indices->state().items().first().price != firstIndex; }));

    click(row(QStringLiteral("电子货币")));
    EXPECT_EQ(dashboard->selection().market(), MarketType::crypto);
    EXPECT_TRUE(row(QStringLiteral("电子货币"))->look().selected);
    // The stock ticker the screener picked at start stays until the crypto
    // list has loaded; then its first instrument is selected.
    const QString stockTicker = dashboard->selection().symbol();
    // The symbol may be empty between the two lists, so being different from the stock ticker is
    // not enough on its own.
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return !dashboard->selection().symbol().isEmpty() && dashboard->selection().symbol() != stockTicker;
    }));
    EXPECT_EQ(dashboard->selection().market(), MarketType::crypto);

    search(QStringLiteral("eth"));
    // Exactly one hit makes the click on the first row below unambiguous; the lower-case query
    // also has to find the upper-case ticker.
    ASSERT_EQ(navigation->rows().size(), 1);
    click(navigation->rows().first());
    EXPECT_EQ(dashboard->selection().symbol(), QStringLiteral("ETHUSDT"));
    auto *chart = panel<MarketChartPanel>("market.chart");
    ASSERT_NE(chart, nullptr);
    // The key is built from both market and ticker, so this shows the chart has followed the two
    // together.
    EXPECT_EQ(chart->chartKey(), QStringLiteral("market-chart-crypto-ETHUSDT"));
    EXPECT_TRUE(waitUntil([&] {
        settle();
        return chart->state().price().has_value();
    }));
    EXPECT_EQ(dashboard->selection().suppressedPanelIds(), QStringList{QStringLiteral("market.depth")})
        << "no book has come for it yet";

    // Another view asks for the instrument's book; the depth slot follows.
    MarketSubscriptionRegistry::instance().registerTickers(otherOwner, MarketType::cryptoDepth,
                                                           {QStringLiteral("ETHUSDT")});
    MarketDataSender::instance().syncSubscriptions();
    MarketDepthPanel *depth = nullptr;
    // The panel is looked up on each pass because the slot need not hold a depth panel until a
    // book is available. The pointer is captured outside so that it can be used after the wait,
    // when all three parts are known to hold.
    ASSERT_TRUE(stepUntil([&] {
        depth = panel<MarketDepthPanel>("market.depth");
        return dashboard->selection().depthAvailable() && depth && depth->state().depth();
    }));
    // Compares the text as displayed, so a move too small to show does not count.
    const QString middle = depth->state().view().middleText();
    EXPECT_TRUE(stepUntil([&] { return depth->state().view().middleText() != middle; })) << "the book moves";

    // A forex pair shows the ladder, which the quotes move.
    search(QStringLiteral("EURUSD"));
    click(navigation->rows().first());
    EXPECT_EQ(dashboard->selection().market(), MarketType::forex);
    EXPECT_TRUE(dashboard->selection().suppressedPanelIds().isEmpty());
    // The same slot as the book above, but its body is now a frame whose child is the ladder,
    // hence the two casts.
    auto *frame = panel<MarketPanel>("market.depth");
    ASSERT_NE(frame, nullptr);
    auto *ladder = qobject_cast<QuotePriceLadder *>(frame->child());
    ASSERT_NE(ladder, nullptr);
    const qint64 sequence = ladder->state().ladder().sequence();
    // Asks for at least three further updates: from sequence 7 the wait ends at 10, so a single
    // late update is not enough.
    EXPECT_TRUE(stepUntil([&] { return ladder->state().ladder().sequence() > sequence + 2; }));

    // The favourites of every market; one removed goes from the list.
    navigation->searchField()->clear();
    // The search has to be closed first, so that the rows are the navigation's own again and the
    // favourites entry can be found by its title.
    settle();
    click(row(QStringLiteral("自选")));
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return navigation->state().body() == Body::favorites;
    }));
    QStringList shown;
    for (NavigationRow *favourite : navigation->rows())
        shown.append(favourite->look().title);
    // Order counts here as well as content, and the next line relies on EURUSD being first.
    ASSERT_EQ(shown, (QStringList{QStringLiteral("EURUSD"), QStringLiteral("BTCUSDT"), QStringLiteral("AAPL")}));
    EXPECT_TRUE(navigation->rows().first()->look().selected) << "the selected instrument";
    NavigationRow *bitcoin = row(QStringLiteral("BTCUSDT"));
    ASSERT_TRUE(bitcoin->hasStar());
    // The star is a region of the row and not a widget of its own, so the click goes to the row at
    // the centre of that region.
    QTest::mouseClick(bitcoin, Qt::LeftButton, {}, bitcoin->starRect().center());
    // The row could also be missing while the list is being reloaded, so its absence counts just
    // once loading is over.
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return !navigation->state().loadingFavorites() && !row(QStringLiteral("BTCUSDT"));
    }));
    EXPECT_EQ(navigation->rows().size(), 2);
}

// Follows one star through three places that must agree: the screener's state, the server's
// profile and the navigation's favourites. It is added from the first and removed from the last.
TEST_F(MarketDeskFlowTest, AStarFromTheScreenerIsAFavouriteUntilTheNavigationRemovesIt)
{
    const QString ticker = QStringLiteral("JPM");
    // Waits for AAPL's star as well as the row. Until the stars have loaded, finding JPM without
    // one would prove nothing.
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return screenerRow(ticker) != nullptr && screener()->state().isFavorite(QStringLiteral("AAPL"));
    })) << "the stock list and its stars";
    ASSERT_FALSE(screener()->state().isFavorite(ticker));
    // Unlike the navigation row, the screener row has a real button for its star, so the click
    // goes to that widget.
    QTest::mouseClick(screenerRow(ticker)->starButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return screener()->state().isFavorite(ticker);
    }));

    EXPECT_TRUE(backend.state().profile.favourites.contains(ticker));
    ASSERT_TRUE(favouriteTitles().contains(ticker));
    // Not null, since the line above has just found this title among the same rows.
    NavigationRow *favourite = row(ticker);
    // Each favourite names its market as the list of markets does.
    EXPECT_EQ(favourite->look().badge, QStringLiteral("股票"));
    EXPECT_EQ(row(QStringLiteral("EURUSD"))->look().badge, QStringLiteral("外汇"));
    EXPECT_EQ(row(QStringLiteral("BTCUSDT"))->look().badge, QStringLiteral("电子货币"));

    QTest::mouseClick(favourite, Qt::LeftButton, {}, favourite->starRect().center());
    // The removal has to reach the screener, which did not start it, as well as the navigation's
    // own list.
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return !screener()->state().isFavorite(ticker) && !row(ticker) && !navigation->state().loadingFavorites();
    }));
    // Checks what the button offers and not just the state behind it. Both sides go through
    // fullDesktopText, so the comparison does not depend on the desktop's language.
    EXPECT_EQ(screenerRow(ticker)->starButton()->toolTip(), fullDesktopText(QStringLiteral("收藏")));
    EXPECT_TRUE(screener()->state().isFavorite(QStringLiteral("AAPL"))) << "the other stars stay";
    EXPECT_FALSE(backend.state().profile.favourites.contains(ticker)) << "the server no longer has it";
}

// Places an order with the mouse and keyboard alone, from the row's menu to the submit button, and
// then reads the outcome from the server's positions instead of from the ticket.
TEST_F(MarketDeskFlowTest, TradeFromTheScreenerMenuPlacesAMarketOrder)
{
    const auto wallet = registered<WalletService>();
    ASSERT_NE(wallet, nullptr);
    const QString ticker = QStringLiteral("JPM");
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return screenerRow(ticker) != nullptr && wallet->walletDetail()();
    }));
    // Reads the server's positions anew on each call, so the same lambda serves for before and
    // after.
    const auto positionsOf = [&] {
        QStringList ids;
        for (const DemoOrder &position : backend.state().trading.positions()) {
            if (position.ticker == ticker)
                ids.append(position.orderId);
        }
        return ids;
    };
    // The account may already hold this ticker. The new position is found by difference: with a
    // and b before and a, b and c after, c is left.
    const QStringList before = positionsOf();

    // The row's menu, as a secondary click opens it; "交易" is chosen.
    MarketScreenerRow *jpm = screenerRow(ticker);
    QTest::mouseClick(jpm, Qt::RightButton, {}, QPoint(40, MarketScreenerRow::height / 2));
    auto *menu = jpm->findChild<QMenu *>();
    ASSERT_NE(menu, nullptr);
    // The click below is aimed at an action's place inside the shown menu, so the menu has to be
    // up first.
    ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
    QAction *trade = menu->actions().first();
    // Checks the text before clicking, so a menu in another order stops here instead of running a
    // different action.
    ASSERT_EQ(trade->text(), fullDesktopText(QStringLiteral("交易")));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(trade).center());
    settle();
    OrderEntryDialog *dialog = nullptr;
    // The dialog is searched for from the top-level window, and again on each pass because it may
    // open later than the click.
    ASSERT_TRUE(waitUntil([&] {
        settle();
        dialog = dashboard->window()->findChild<OrderEntryDialog *>();
        return dialog != nullptr;
    }));
    OrderTicketPanel *ticket = dialog->ticket();
    // A click on a disabled button does nothing, so the instrument's detail and the enabled button
    // are both awaited.
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return ticket->form().detail().has_value() && ticket->submitButton()->isEnabled();
    }));

    // A market order of 10 ends as a position on the server.
    QLineEdit *quantity = ticket->field(OrderTicketField::quantity)->field();
    // Removes whatever the field was filled with. Typed keys would otherwise join it: a field
    // holding 1 could end up as 110.
    quantity->selectAll();
    QTest::keyClick(quantity, Qt::Key_Backspace);
    QTest::keyClicks(quantity, QStringLiteral("10"));
    settle();
    QTest::mouseClick(ticket->submitButton(), Qt::LeftButton);
    settle();
    // Checked before the wait below, whose condition would hold at once if nothing had been sent.
    ASSERT_TRUE(ticket->submission().awaitingResult()) << "the click sent the order";
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return !ticket->submission().submitting() && !ticket->submission().awaitingResult();
    }));
    QStringList opened = positionsOf();
    for (const QString &id : before)
        opened.removeOne(id);
    ASSERT_EQ(opened.size(), 1);
    // The id has just been read from these same positions with no events handled since, so the
    // search finds it and the iterator may be dereferenced.
    const auto position = std::find_if(backend.state().trading.positions().cbegin(),
                                       backend.state().trading.positions().cend(),
                                       [&](const DemoOrder &order) { return order.orderId == opened.first(); });
    EXPECT_EQ(position->qty, Decimal::fromInt64(10));
    EXPECT_EQ(position->orderType, 0) << "a market order";
}

} // namespace
} // namespace tavrin
