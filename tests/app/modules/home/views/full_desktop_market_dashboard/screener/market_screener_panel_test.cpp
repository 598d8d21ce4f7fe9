/*
 * Runs the screener panel in a real window against the fixture's backend, from the first page
 * through scrolling, filtering, live quotes, hiding, favourites, the row menu, a failed load and
 * deletion from its own callback. Each pick travels in a loop: the panel calls onSelectSymbol, the
 * test records it in selected and hands it back through setInputs, and the row then shows as
 * selected. Backend answers are awaited with waitUntil, market movement with stepUntil, and settle
 * comes before reading what a click or layout change leaves behind.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/screener/market_screener_panel.h"

#include "app/events/market_events.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_market_dashboard/market_dashboard_backend_fixture.h"
#include "app/modules/home/views/full_desktop_market_dashboard/screener/controllers/market_list_page.h"
#include "app/modules/home/views/full_desktop_market_dashboard/screener/market_screener_row.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_entry_dialog.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/utils/event_bus/event_bus.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace tavrin {
namespace {

using test::waitUntil;

// The screener in a shown window, the way the market destination places
// it: selections go back in as new inputs.
class MarketScreenerPanelTest : public test::MarketDashboardBackendFixture {
protected:
    void SetUp() override
    {
        // The base must run first, because the window used on the next line belongs to it.
        MarketDashboardBackendFixture::SetUp();
        auto *column = new QVBoxLayout(window.get());
        // The panel starts without a symbol, so the first selection has to come from the panel
        // itself. Adding it to the layout makes the window its parent and owner, which is why the
        // test never deletes it.
        panel = new MarketScreenerPanel(inputs({}, MarketType::stock));
        column->addWidget(panel);
        settle();
    }

    // The callback builds its successor by calling inputs again, so every new set of inputs can
    // report the next pick too. setInputs runs while the panel is still inside onSelectSymbol, so
    // the panel has to accept new inputs in the middle of its own call.
    MarketScreenerInputs inputs(QString symbol, MarketType market)
    {
        return {.symbol = std::move(symbol),
                .marketType = market,
                .onSelectSymbol = [this](const InstrumentKey &instrument) {
                    selected.append({instrument.ticker, instrument.market});
                    panel->setInputs(inputs(instrument.ticker, instrument.market));
                }};
    }

    // Searches the rows shown now, so a ticker that is not loaded yet or is filtered out gives
    // nullptr. Tests wait for a non-null result before the first use, and look a row up again
    // after a change instead of keeping the pointer.
    MarketScreenerRow *row(const QString &ticker) const
    {
        for (MarketScreenerRow *shown : panel->rows()) {
            if (shown->quote().ticker == ticker)
                return shown;
        }
        return nullptr;
    }

    MarketScreenerPanel *panel = nullptr;
    QList<std::pair<QString, MarketType>> selected;
};

TEST_F(MarketScreenerPanelTest, TheFirstPageSelectsItsFirstRowAndScrollingFetchesTheRest)
{
    ASSERT_TRUE(waitUntil([&] { return panel->rows().size() == MarketScreenerState::pageSize; }));
    // Comparing the whole list also proves that handing the selection back as inputs does not
    // select a second time.
    EXPECT_EQ(selected, (QList<std::pair<QString, MarketType>>{{QStringLiteral("AAPL"), MarketType::stock}}));
    MarketScreenerRow *first = panel->rows().first();
    EXPECT_TRUE(first->flags().selected);
    EXPECT_EQ(first->cellTexts().first(), QStringLiteral("189.55")) << "the ask";
    // One subscription per loaded row: rows still to be fetched are not subscribed.
    EXPECT_EQ(MarketSubscriptionRegistry::instance().getAllSubscriptions(MarketType::stock).size(),
              MarketScreenerState::pageSize);

    QScrollBar *bar = panel->scrollArea()->verticalScrollBar();
    // The scroll range follows the layout of the new rows, so it is read only after settling. With
    // a maximum of 0 the next setValue would change nothing and no further page would be asked
    // for.
    settle();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    // The bar is moved only once; all the remaining rows have to follow from that one move.
    ASSERT_TRUE(waitUntil([&] { return panel->rows().size() == panel->state().total(); }))
        << panel->rows().size() << " of " << panel->state().total() << ", page " << panel->state().page();
    EXPECT_EQ(panel->state().total(), 123);

    // The filter narrows the rows already loaded, in any case.
    // A click selects once the click has returned.
    QTest::mouseClick(row(QStringLiteral("JPM")), Qt::LeftButton);
    settle();
    EXPECT_EQ(selected.last(), std::make_pair(QStringLiteral("JPM"), MarketType::stock));

    // The result is read straight after the typing with no wait, so the filter has to act within
    // the key event. Lower case "msf" must find "MSFT".
    QTest::keyClicks(panel->filterField(), QStringLiteral("msf"));
    ASSERT_EQ(panel->rows().size(), 1);
    EXPECT_EQ(panel->rows().first()->quote().ticker, QStringLiteral("MSFT"));
}

TEST_F(MarketScreenerPanelTest, LiveQuotesMoveTheRowsWithAtMostOneRefreshPerWindow)
{
    ASSERT_TRUE(waitUntil([&] { return row(QStringLiteral("AAPL")) != nullptr; }));
    // The pointer is kept across the steps, so quotes have to change this row in place rather than
    // replace it.
    MarketScreenerRow *apple = row(QStringLiteral("AAPL"));
    const QStringList before = apple->cellTexts();
    const int refreshes = panel->refreshCount();
    int steps = 0;
    ASSERT_TRUE(stepUntil([&] {
        ++steps;
        return apple->cellTexts() != before;
    }));
    // The market steps every 100 ms; the rows follow in 150 ms windows.
    EXPECT_LE(panel->refreshCount() - refreshes, steps * 100 / 150 + 1);
    const QList<QColor> colors = apple->cellColors();
    EXPECT_EQ(colors[3], TradeDeskPalette::gain(apple)) << "bid";
    EXPECT_EQ(colors[4], TradeDeskPalette::loss(apple)) << "ask";
}

// A page behind another (a hidden destination) takes in no quote and builds
// no rows until it is shown again, then once, with the latest quotes.
TEST_F(MarketScreenerPanelTest, AHiddenScreenerRefreshesNothingPerTickAndCatchesUpWhenShown)
{
    ASSERT_TRUE(waitUntil([&] { return row(QStringLiteral("AAPL")) != nullptr; }));
    auto *pages = new QStackedWidget;
    window->layout()->addWidget(pages);
    // Adding the panel to the stack takes it out of the column and makes it the current page, as
    // the first one added. Switching to the second page is what hides it.
    pages->addWidget(panel);
    auto *other = new QWidget;
    pages->addWidget(other);
    pages->setCurrentWidget(other);
    settle();
    // The baselines are taken after settling, so work still pending when the panel was hidden is
    // not counted against it.
    const QStringList before = row(QStringLiteral("AAPL"))->cellTexts();
    const std::optional<Decimal> ask = panel->state().quote(QStringLiteral("AAPL"))->ask;
    const int refreshes = panel->refreshCount();
    const int taken = panel->state().quotesTaken();
    std::optional<MarketQuoteItem> newest;
    // A listener of the test's own proves that quotes do pass while the panel is hidden; without
    // it, unchanged counters could just mean a quiet market. newest is declared before feed and so
    // outlives the subscription that writes to it.
    const Subscription feed = eventBus().subscribe<MarketQuoteEvent>([&newest](const MarketQuoteEvent &event) {
        if (event.data.ticker == QLatin1String("AAPL"))
            newest = event.data;
    });
    ASSERT_TRUE(stepUntil([&] { return newest && newest->ask != *ask; }));
    // Ten steps of 100 ms span more than six refresh windows of 150 ms, so a refresh that was
    // merely delayed would show up in the count.
    for (int tick = 0; tick < 10; ++tick)
        step();
    EXPECT_EQ(panel->refreshCount(), refreshes);
    EXPECT_EQ(row(QStringLiteral("AAPL"))->cellTexts(), before);
    EXPECT_EQ(panel->state().quotesTaken(), taken);
    EXPECT_EQ(panel->state().quote(QStringLiteral("AAPL"))->ask, ask);

    // Nothing is awaited after this, so the one refresh has to happen during the switch itself. No
    // market step comes in between either, so the panel's ask must equal the newest one the
    // listener saw.
    pages->setCurrentWidget(panel);
    EXPECT_EQ(panel->refreshCount(), refreshes + 1);
    EXPECT_NE(row(QStringLiteral("AAPL"))->cellTexts(), before);
    EXPECT_EQ(panel->state().quote(QStringLiteral("AAPL"))->ask, newest->ask);
}

TEST_F(MarketScreenerPanelTest, TheStarFollowsTheServersAnswer)
{
    ASSERT_TRUE(waitUntil([&] { return row(QStringLiteral("JPM")) != nullptr; }));
    QToolButton *star = row(QStringLiteral("JPM"))->starButton();
    EXPECT_EQ(star->toolTip(), fullDesktopText(QStringLiteral("收藏")));
    EXPECT_EQ(row(QStringLiteral("JPM"))->menuEntries().last().icon, Icon::quoteMenuStar);
    EXPECT_EQ(row(QStringLiteral("JPM"))->menuEntries().last().iconColor, TradeDeskPalette::text(panel));
    QTest::mouseClick(star, Qt::LeftButton);
    // The favourite is set by the backend's answer, not by the click, hence the wait. The row is
    // then looked up afresh.
    ASSERT_TRUE(waitUntil([&] { return panel->state().isFavorite(QStringLiteral("JPM")); }));
    settle();
    EXPECT_EQ(row(QStringLiteral("JPM"))->starButton()->toolTip(), fullDesktopText(QStringLiteral("取消收藏")));
    const MarketScreenerRow::MenuEntry favourite = row(QStringLiteral("JPM"))->menuEntries().last();
    EXPECT_EQ(favourite.text, QStringLiteral("取消收藏"));
    EXPECT_EQ(favourite.icon, Icon::quoteMenuStarFilled);
    EXPECT_EQ(favourite.iconColor, TradeDeskPalette::accent(panel));
    // The same key works both ways: it removes the favourite here because the click above had set
    // it.
    row(QStringLiteral("JPM"))->choose(QStringLiteral("favorite"));
    ASSERT_TRUE(waitUntil([&] { return !panel->state().isFavorite(QStringLiteral("JPM")); }));
}

TEST_F(MarketScreenerPanelTest, TheMenuTradesChartsOnlyAnotherRowAndSelects)
{
    // Both conditions matter: the AAPL entries below depend on the panel having already selected
    // its first row.
    ASSERT_TRUE(waitUntil([&] { return row(QStringLiteral("MSFT")) != nullptr && !selected.isEmpty(); }));
    const QList<MarketScreenerRow::MenuEntry> own = row(QStringLiteral("AAPL"))->menuEntries();
    EXPECT_EQ(own[1].text, QStringLiteral("已在行情图中"));
    EXPECT_FALSE(own[1].enabled);
    EXPECT_EQ(own[1].icon, Icon::klineCheckCircle);
    EXPECT_EQ(own[1].iconColor, TradeDeskPalette::muted(panel));
    const QList<MarketScreenerRow::MenuEntry> other = row(QStringLiteral("MSFT"))->menuEntries();
    EXPECT_EQ(other[0].icon, Icon::klineVerticalSwap);
    EXPECT_EQ(other[0].iconColor, TradeDeskPalette::accent(panel));
    EXPECT_EQ(other[1].text, QStringLiteral("切换到行情图"));
    EXPECT_EQ(other[1].icon, Icon::klineLineChart);
    EXPECT_EQ(other[1].iconColor, TradeDeskPalette::text(panel));
    // Charting the selected row must do nothing, so the count stays at the one automatic
    // selection.
    row(QStringLiteral("AAPL"))->choose(QStringLiteral("chart"));
    settle();
    EXPECT_EQ(selected.size(), 1) << "the selected row cannot chart again";

    row(QStringLiteral("MSFT"))->choose(QStringLiteral("chart"));
    settle();
    ASSERT_EQ(selected.size(), 2);
    EXPECT_EQ(selected.last(), std::make_pair(QStringLiteral("MSFT"), MarketType::stock));
    EXPECT_TRUE(row(QStringLiteral("MSFT"))->flags().selected);

    // MSFT is selected at this point, so a title naming JPM shows that the order takes the menu's
    // own row and not the selection.
    row(QStringLiteral("JPM"))->choose(QStringLiteral("trade"));
    settle();
    auto *dialog = window->findChild<OrderEntryDialog *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<ChromeLabel *>(QStringLiteral("orderEntryTitle"))->source(),
              fullDesktopText(QStringLiteral("下单")) + QStringLiteral("  ·  JPM"));
    dialog->reject();
    settle();
    // findChild also finds hidden children, so a null result means the rejected dialog was
    // destroyed, not just closed.
    EXPECT_EQ(window->findChild<OrderEntryDialog *>(), nullptr);
}

TEST_F(MarketScreenerPanelTest, AFailedFirstPageOffersARetryInPlaceOfRows)
{
    MarketWatchlistServices services = MarketWatchlistServices::app();
    bool fail = true;
    // The real fetch is copied before the member is replaced; otherwise the wrapper would end up
    // calling itself.
    const TickerListFetch real = services.tickerList;
    services.tickerList = [&fail, real](PageQuery<TickerListQueryDTO> query)
        -> QCoro::Task<PageResultTotal<TickerListItemDTO>> {
        // The flag is captured by reference and read on each call, so the test can let a later
        // request through. An exception thrown in the coroutine reaches the panel when it awaits
        // the task.
        if (fail)
            throw std::runtime_error("HTTP 500");
        auto call = real(query);
        co_return co_await std::move(call);
    };
    auto *failing = new MarketScreenerPanel(inputs({}, MarketType::crypto), services);
    window->layout()->addWidget(failing);
    settle();
    EXPECT_TRUE(failing->rows().isEmpty());
    EXPECT_EQ(failing->listNotice(), MarketScreenerState::loadFailed);
    auto *retry = failing->findChild<QPushButton *>(QStringLiteral("screenerRetry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->text(), fullDesktopText(MarketScreenerState::loadFailed));
    // The flag must change before the click, since the retry sends its request through the same
    // wrapper.
    fail = false;
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !failing->rows().isEmpty(); }));
    EXPECT_TRUE(failing->listNotice().isEmpty());
    // The button is hidden and not deleted, so the pointer taken before the retry is still good
    // here.
    EXPECT_FALSE(retry->isVisibleTo(failing));
}

TEST_F(MarketScreenerPanelTest, APanelTheSelectionReplacesGoesWithoutATrace)
{
    // A destination that builds its panels anew on a selection drops this
    // one inside the first page's selection of its first row.
    QPointer<MarketScreenerPanel> replaced;
    // The QPointer turns null when the panel is destroyed, which is what the wait below looks for.
    // The callback does nothing after the delete, and the panel that called it must not touch its
    // own members afterwards.
    replaced = new MarketScreenerPanel({.marketType = MarketType::stock,
                                        .onSelectSymbol = [&replaced](const InstrumentKey &) { delete replaced; }});
    window->layout()->addWidget(replaced);
    ASSERT_TRUE(waitUntil([&] { return replaced.isNull(); }));
    // Gives work left over from the deleted panel a chance to run, then checks that the fixture's
    // own panel still gets its full first page.
    settle();
    ASSERT_TRUE(waitUntil([&] { return panel->rows().size() == MarketScreenerState::pageSize; }));
}

} // namespace
} // namespace tavrin
