/*
 * Drives the whole desktop detail page through the event bus and reads back what its panels hold
 * or paint. A test opens the page in a shown window, fires quotes and depth frames, lets the
 * virtual clock run, then compares row texts, refresh counts or screen pixels. A panel may hold a
 * refresh back until the clock reaches the next frame, so the expectations depend on the exact
 * order of pushes and clock steps. Services the page is to find in the container must be
 * registered before it is opened.
 */
#include "app/events/market_events.h"
#include "app/modules/market/list/detail/desktop/detail_action_panel.h"
#include "app/modules/market/list/detail/desktop/detail_chart_card.h"
#include "app/modules/market/list/detail/desktop/detail_depth_panel.h"
#include "app/modules/market/list/detail/desktop/detail_desktop_view.h"
#include "app/modules/market/list/detail/desktop/detail_order_book_panel.h"
#include "app/modules/market/list/detail/desktop/detail_position_panel.h"
#include "app/modules/market/list/detail/desktop/detail_stats_panel.h"
#include "app/modules/market/list/detail/desktop/detail_trader_panel.h"
#include "app/modules/market/list/detail/desktop/detail_workspace_header.h"
#include "app/modules/market/list/detail/page/market_detail_page.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "fake_holding_list_logic.h"
#include "market_detail_page_fixture.h"
#include "support/paint_counts.h"

#include <QApplication>
#include <QScreen>
#include <QPaintEvent>

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

class DetailDesktopPanelsTest : public MarketDetailPageFixture {
protected:
    // Builds the logic, then the page on it, then a shown window around the page. The default
    // width of 1600 gives a market with depth its order book column; a width below 1180 puts the
    // depth panel in the right column instead. The row is named Bitcoin whatever the ticker, and
    // openLogic fills in the ticker itself.
    DetailDesktopView *openDesktop(MarketType market, const QString &ticker, int width = 1600, int height = 900)
    {
        MarketListItem row;
        row.name = QStringLiteral("Bitcoin");
        logic = openLogic(market, ticker, row);
        page = new MarketDetailPage(logic, DependencyContainer::instance());
        window = windowOf(page, width, height);
        return page->desktopView();
    }

    std::shared_ptr<MarketDetailLogic> logic;
    // Belongs to the window once windowOf has put it in the layout, so it dangles after
    // window.reset().
    MarketDetailPage *page = nullptr;
    // Declared last and therefore destroyed first, which takes the page down while the logic
    // member is still held.
    std::unique_ptr<QWidget> window;
};

TEST_F(DetailDesktopPanelsTest, DepthCardsShowSixLevelsUntilMoreAndThenLessOnBoth)
{
    // At 1100 the page is too narrow for order book mode, so the depth panel is the one on show.
    DetailDesktopView *view = openDesktop(MarketType::crypto, QStringLiteral("BTC/USDT"), 1100);
    DetailDepthPanel *depth = view->depthPanel();
    ASSERT_NE(depth, nullptr);

    // Six asks are exactly the collapsed limit: no pill appears and a tap on a card is refused.
    // The wait is on the five bids, which shows that the new frame has reached the panel before
    // the asks are checked.
    pushDepth(*logic, levelCount(6), levelCount(5, 90));
    ASSERT_TRUE(frameUntil([&] { return depth->sides().bids.size() == 5; }));
    depth->repaint();
    EXPECT_EQ(depth->sides().asks.size(), 6);
    EXPECT_EQ(depth->pillText(), QString());
    EXPECT_FALSE(depth->tapArea(QStringLiteral("askCard")));

    // The seventh ask brings the pill up but stays hidden until the tap. The limit is exceeded on
    // one side only, yet either card can be tapped.
    pushDepth(*logic, levelCount(7), levelCount(5, 90));
    ASSERT_TRUE(frameUntil([&] { return depth->pillText() == QStringLiteral("More"); }));
    EXPECT_EQ(depth->sides().asks.size(), 6);
    depth->repaint();
    // The tap lands on the bid card and the ask side grows, because one flag in the page state
    // expands both. The next tap, on the ask card, folds them again. A synchronous repaint comes
    // before each tap, so the panel has painted its present state by then.
    ASSERT_TRUE(depth->tapArea(QStringLiteral("bidCard")));
    ASSERT_TRUE(frameUntil([&] { return depth->sides().asks.size() == 7; }));
    EXPECT_EQ(depth->pillText(), QStringLiteral("Less"));
    EXPECT_TRUE(page->state().depthExpanded().value());
    depth->repaint();
    ASSERT_TRUE(depth->tapArea(QStringLiteral("askCard")));
    ASSERT_TRUE(frameUntil([&] { return depth->sides().asks.size() == 6; }));

    // An empty frame is data too: it must clear the levels rather than leave the last ones
    // standing.
    pushDepth(*logic, {}, {});
    ASSERT_TRUE(frameUntil([&] { return depth->sides().isEmpty(); }));
}

TEST_F(DetailDesktopPanelsTest, BadVolumesShowDashesAndDrawNoBars)
{
    DetailDesktopView *view = openDesktop(MarketType::crypto, QStringLiteral("BTC/USDT"));
    MarketQuoteItem quote;
    quote.marketType = *marketTypeEnum(MarketType::crypto);
    quote.ticker = logic->ticker();
    quote.ask = Decimal::parse(u"64000.5");
    quote.bid = Decimal::parse(u"63999.5");
    // Not a number, so the statistics must show dashes for it while the prices of the same quote
    // remain usable.
    quote.volume = QStringLiteral("n/a");
    eventBus().fire(MarketQuoteEvent(quote));
    // The asks run upwards from 64000, so the "4" sits at 64003 and comes first in the rows,
    // followed by the absent volume, "junk" and the empty one.
    pushDepth(*logic, levels(64000, {"", "junk", nullptr, "4"}), levels(63000, {"2"}));

    DetailOrderBookPanel *book = view->orderBookPanel();
    ASSERT_TRUE(frameUntil([&] { return book->rows().bids.size() == 1; }));
    QStringList shown;
    QList<double> bars;
    for (const auto &row : book->rows().asks) {
        shown << row.volumeText;
        bars << row.barFraction;
    }
    // Highest ask first.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("4.00"), QStringLiteral("--"), QStringLiteral("junk"),
                                  QStringLiteral("--")}));
    // The bars on both sides are measured against the largest volume in the book. That is 4 on the
    // ask side, so the single bid of 2 gets 2 / 4 = 0.5, and volumes that cannot be read get 0.
    EXPECT_EQ(bars, (QList<double>{1, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(book->rows().bids.first().barFraction, 0.5);

    DetailStatsPanel *stats = view->statsPanel();
    // Entry 7 starts as dashes, so waiting for it proves that the panel has taken in data. Without
    // the wait, the dashes expected below could be those of a panel not yet refreshed.
    ASSERT_TRUE(frameUntil([&] { return stats->metrics().size() == 8 && stats->metrics()[7].value != QStringLiteral("--"); }));
    EXPECT_EQ(stats->metrics()[4].value, QStringLiteral("--"));
    EXPECT_EQ(stats->metrics()[0].value, QStringLiteral("--")); // no open price yet
}

TEST_F(DetailDesktopPanelsTest, ABookFrameRebuildsOnlyTheRegionsThatReadIt)
{
    DetailDesktopView *view = openDesktop(MarketType::crypto, QStringLiteral("BTC/USDT"));
    // Let every gate and the bars' glide run out after the first frame,
    // which moved the prices: while the bars glide, the order book paints
    // every frame, and a new book waits for the next one.
    pushDepth(*logic, levels(64000, {"1", "2"}), levels(63999, {"3", "4"}));
    clock.advanceBy(DetailOrderBookPanel::barGlide + std::chrono::milliseconds(48));

    // The order book panel must stay last: the checks below treat entries 0 to 4 as the panels
    // that keep their count and entry 5 as the one that moves.
    const QList<DetailLivePanel *> panels{view->header(),     view->chartCard(),  view->traderPanel(),
                                          view->actionPanel(), view->statsPanel(), view->orderBookPanel()};
    QList<int> before;
    for (DetailLivePanel *panel : panels)
        before << panel->refreshCount();

    // Deeper levels move; the best prices stay.
    pushDepth(*logic, levels(64000, {"1", "9", "7"}), levels(63999, {"3", "8"}));
    QList<int> after;
    for (DetailLivePanel *panel : panels)
        after << panel->refreshCount();
    EXPECT_EQ(after.mid(0, 5), before.mid(0, 5));
    EXPECT_EQ(after[5], before[5] + 1);
    EXPECT_EQ(view->orderBookPanel()->rows().asks.size(), 3);

    // A burst inside one frame is one more refresh at the frame's end.
    pushDepth(*logic, levels(64000, {"1", "5"}), levels(63999, {"3"}));
    pushDepth(*logic, levels(64000, {"1", "6"}), levels(63999, {"3"}));
    EXPECT_EQ(view->orderBookPanel()->refreshCount(), before[5] + 1);
    clock.advanceBy(std::chrono::milliseconds(16));
    EXPECT_EQ(view->orderBookPanel()->refreshCount(), before[5] + 2);
    EXPECT_EQ(view->orderBookPanel()->rows().asks.first().volumeText, QStringLiteral("6.00"));
}

TEST_F(DetailDesktopPanelsTest, AQuoteRebuildsOnlyTheRegionsThatReadTheRecord)
{
    DetailDesktopView *view = openDesktop(MarketType::crypto, QStringLiteral("BTC/USDT"));
    pushDepth(*logic, levels(64000, {"1", "2"}), levels(63999, {"3", "4"}));
    // Lets 80 ms of virtual time pass, so that refreshes still owed to the first book are done
    // before the counts are taken.
    for (int i = 0; i < 4; ++i)
        clock.advanceBy(std::chrono::milliseconds(20));

    // The book sets this market's prices; the record's precision stays.
    const QList<DetailLivePanel *> readers{view->header(), view->statsPanel()};
    const QList<DetailLivePanel *> others{view->chartCard(), view->traderPanel(), view->actionPanel(),
                                          view->orderBookPanel(), view->depthPanel()};
    const auto counts = [](const QList<DetailLivePanel *> &panels) {
        QList<int> counted;
        for (DetailLivePanel *panel : panels)
            counted << panel->refreshCount();
        return counted;
    };
    const QList<int> readersBefore = counts(readers);
    const QList<int> othersBefore = counts(others);

    MarketQuoteItem quote;
    quote.marketType = *marketTypeEnum(MarketType::crypto);
    quote.ticker = logic->ticker();
    // These prices differ from the book's, yet the panels that show prices must not refresh, since
    // the book already sets them here. The clock stands still after the event, so the readers have
    // to refresh without waiting for a frame.
    quote.ask = Decimal::parse(u"64010.5");
    quote.bid = Decimal::parse(u"64009.5");
    quote.volume = QStringLiteral("12");
    eventBus().fire(MarketQuoteEvent(quote));
    drainBus();

    EXPECT_EQ(counts(others), othersBefore);
    EXPECT_EQ(counts(readers), (QList<int>{readersBefore[0] + 1, readersBefore[1] + 1}));
}

// A book that moves the price repaints the header's price box and the
// figures it changed, not the names, badges and picture beside them, the
// statistics' cells it changed, the order panel's prices and spread and the
// order book's rows, not their titles; a new size on one level repaints its
// row alone. The screen then shows what a repaint of the whole panel shows.
TEST_F(DetailDesktopPanelsTest, ABookMovingThePriceRepaintsOnlyThePartsItChangedAndTheScreenShowsTheWholeAnew)
{
    // The two widths cover both page forms: 1600 has the wide header and the order book column,
    // 1100 has the narrow header and no visible book.
    for (const int width : {1600, 1100}) {
        SCOPED_TRACE(width);
        // Tall enough to show every panel whole.
        DetailDesktopView *view = openDesktop(MarketType::crypto, QStringLiteral("BTC/USDT"), width, 1700);
        ASSERT_EQ(view->header()->isNarrow(), width < 1320);
        MarketQuoteItem quote;
        quote.marketType = *marketTypeEnum(MarketType::crypto);
        quote.ticker = logic->ticker();
        quote.bid = Decimal::parse(u"64009.5");
        quote.ask = quote.bid;
        quote.volume = QStringLiteral("12");
        eventBus().fire(MarketQuoteEvent(quote));
        drainBus();
        pushDepth(*logic, levels(64000, {"1", "2"}), levels(63999, {"3", "4"}));
        // Runs 400 ms of virtual time and then handles the pending paints, so that nothing left
        // over from opening the page is recorded as part of the move.
        for (int i = 0; i < 20; ++i)
            clock.advanceBy(std::chrono::milliseconds(20));
        QApplication::processEvents();

        // Each panel with a point the move leaves alone: the header's back
        // button, the other panels' titles.
        // The order book stands beside the chart on wide pages only.
        DetailOrderBookPanel *book = view->orderBookPanel();
        ASSERT_EQ(book->isVisible(), width == 1600);
        QList<std::pair<DetailLivePanel *, QPoint>> panels{{view->header(), QPoint(40, 60)},
                                                           {view->statsPanel(), QPoint(40, 30)},
                                                           {view->actionPanel(), QPoint(40, 30)}};
        if (book->isVisible())
            panels.append({book, QPoint(40, 30)});
        // Recording starts only here, after the page has settled. Created earlier, the recorders
        // would also hold the full first paint, and the untouched points would count as painted.
        std::vector<std::unique_ptr<PaintedRegions>> paints;
        for (const auto &[panel, untouched] : panels)
            paints.push_back(std::make_unique<PaintedRegions>(panel));
        const QString before = view->header()->priceText();
        // Both sides shift by 321 while the sizes stay the same, so the repaints come from the
        // price alone.
        pushDepth(*logic, levels(64321, {"1", "2"}), levels(64320, {"3", "4"}));
        clock.advanceBy(std::chrono::milliseconds(20));
        QApplication::processEvents();
        // Makes sure that the move reached the header; otherwise the checks on painted areas would
        // be made on a page still waiting for it.
        ASSERT_NE(view->header()->priceText(), before);

        for (qsizetype i = 0; i < panels.size(); ++i) {
            const auto &[panel, untouched] = panels[i];
            SCOPED_TRACE(panel->objectName().toStdString());
            // A panel partly covered or clipped would paint less than its content needs, and a
            // screen grab could not be compared with the whole panel.
            ASSERT_EQ(panel->visibleRegion(), QRegion(panel->rect()));
            const QRegion &painted = paints[std::size_t(i)]->painted;
            EXPECT_FALSE(painted.isEmpty());
            EXPECT_FALSE(painted.contains(untouched));
        }
        // The price cards' fades run out, repainting what lies under them.
        for (int i = 0; i < 20; ++i) {
            clock.advanceBy(std::chrono::milliseconds(20));
            QApplication::processEvents();
        }
        for (const auto &[panel, untouched] : panels) {
            SCOPED_TRACE(panel->objectName().toStdString());
            // grabWindow counts from the window's corner, so the panel's origin is first mapped
            // into window coordinates.
            const QPoint at = panel->mapTo(window.get(), QPoint());
            const auto shown = [&] {
                // Grabs the panel's part of the window as shown on screen. RGB32 leaves alpha out,
                // so the comparison is on colour alone.
                return window->screen()
                    ->grabWindow(window->winId(), at.x(), at.y(), panel->width(), panel->height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
            };
            const QImage afterTheBook = shown();
            // Repaints the panel whole and grabs it again. If the partial repaints had left a
            // stale pixel anywhere, the two images would differ.
            panel->repaint();
            EXPECT_EQ(afterTheBook, shown());
        }

        if (!book->isVisible()) {
            // The old window goes before the next pass opens its own, so two pages never stand
            // side by side on the shared bus.
            window.reset();
            continue;
        }
        // A new size on one level repaints its row, not the price line.
        const PaintedRegions bookPaints(book);
        // Prices and level counts stay as they were; only the second ask changes, from 2 to 5.
        pushDepth(*logic, levels(64321, {"1", "5"}), levels(64320, {"3", "4"}));
        clock.advanceBy(std::chrono::milliseconds(20));
        QApplication::processEvents();
        EXPECT_FALSE(bookPaints.painted.isEmpty());
        // The price line runs through the middle of the panel, so a strip four pixels high around
        // the vertical centre must stay unpainted.
        EXPECT_FALSE(bookPaints.painted.intersects(QRect(0, book->height() / 2 - 2, book->width(), 4)));
        // A new size also sets the bars gliding. They have to come to rest before the two grabs
        // can be compared.
        for (int i = 0; i < 20; ++i) {
            clock.advanceBy(std::chrono::milliseconds(20));
            QApplication::processEvents();
        }
        const QPoint at = book->mapTo(window.get(), QPoint());
        const auto shownBook = [&] {
            return window->screen()
                ->grabWindow(window->winId(), at.x(), at.y(), book->width(), book->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        const QImage afterTheSize = shownBook();
        book->repaint();
        EXPECT_EQ(afterTheSize, shownBook());
        window.reset();
    }
}

TEST_F(DetailDesktopPanelsTest, PositionsListTheInstrumentByItsNormalisedTicker)
{
    auto holdings = std::make_shared<FakeHoldingListLogic>();
    // Registered under the interface type and before openDesktop, since the positions panel exists
    // only when the page finds this feed.
    DependencyContainer::instance().put<HoldingPositionsFeed>(holdings);
    // Builds an order without a live price or floating profit, so its profit cell falls back to
    // the stored -3.5. A test adds live values on top where it needs them.
    const auto order = [](const char *id, const char *ticker, bool buy) {
        HoldingItemWithFrame row;
        row.item.id = OrderId(QString::fromLatin1(id));
        row.item.ticker = QString::fromLatin1(ticker);
        row.item.market = QStringLiteral("forex");
        row.item.isBuy = buy;
        row.item.price = Price(Decimal::parse(u"1.0862"));
        row.item.quantity = Quantity(Decimal::fromInt64(2));
        row.item.marginRatio = 100;
        row.item.profit = Money(Decimal::parse(u"-3.5"), Coin::usdt());
        return row;
    };
    HoldingItemWithFrame live = order("2", "eur-usd", false);
    live.livePrice = Decimal::parse(u"1.0871");
    live.floatingProfit = Decimal::parse(u"12.345");
    // The outer key is the holdings tab, "Forex", which differs in case from the market named
    // inside the orders. GBP/USD sits in the same tab and has to be filtered out by ticker.
    holdings->setOrders(QStringLiteral("Forex"),
                        {{QStringLiteral("1"), order("1", "EUR/USD", true)}, {QStringLiteral("2"), live},
                         {QStringLiteral("3"), order("3", "GBP/USD", true)}});

    DetailDesktopView *view = openDesktop(MarketType::forex, QStringLiteral("EURUSD"));
    DetailPositionPanel *positions = view->positionPanel();
    ASSERT_NE(positions, nullptr);
    // EUR/USD and eur-usd both normalise to EURUSD, the page's ticker, so two of the three orders
    // remain.
    ASSERT_TRUE(frameUntil([&] { return positions->table()->rows().size() == 2; }));
    const auto &rows = positions->table()->rows();
    EXPECT_EQ(rows[0].cells.side, QStringLiteral("Buy · 100x"));
    EXPECT_EQ(rows[0].cells.markPrice, QStringLiteral("--")); // no live price and no page price yet
    EXPECT_EQ(rows[0].cells.pnl, QStringLiteral("-3.50"));
    EXPECT_FALSE(rows[0].cells.pnlAtLeastZero);
    // The second order carries its own live price and floating profit, and these take precedence
    // over the stored -3.5 that it shares with the first.
    EXPECT_EQ(rows[1].cells.markPrice, QStringLiteral("1.0871"));
    EXPECT_EQ(rows[1].cells.pnl, QStringLiteral("12.34"));
    EXPECT_EQ(rows[1].cells.takeProfit, QStringLiteral("--"));
    // The forex market is not known open here: both actions rest.
    EXPECT_FALSE(rows[0].actionsEnabled);

    // A close still pending must not keep the rows or alter the text: once the tab is empty the
    // panel names the instrument. The loading flag, set afterwards, replaces that text while the
    // list stays empty.
    holdings->closing = true;
    holdings->setOrders(QStringLiteral("Forex"), {});
    ASSERT_TRUE(frameUntil([&] { return positions->table()->rows().isEmpty(); }));
    EXPECT_EQ(positions->emptyText(), QStringLiteral("No open position for EURUSD."));
    holdings->loading = true;
    ASSERT_TRUE(frameUntil([&] { return positions->emptyText() == QStringLiteral("Loading positions..."); }));
}

TEST_F(DetailDesktopPanelsTest, WithoutRegisteredHoldingsThereIsNoPositionsPanel)
{
    // Stock has no depth in the maker data and no holdings feed is registered, so these panels are
    // null, not merely hidden. A crypto page too narrow for its order book differs: there the
    // panel exists but is invisible.
    DetailDesktopView *view = openDesktop(MarketType::stock, QStringLiteral("AAPL"));
    EXPECT_EQ(view->positionPanel(), nullptr);
    EXPECT_EQ(view->orderBookPanel(), nullptr);
    EXPECT_EQ(view->depthPanel(), nullptr);
    // The arrangement still lists the positions panel in the left column; shownPanels leaves out
    // what was not built, so the chart stands alone.
    EXPECT_EQ(view->shownPanels(view->arrangement().leftColumn), (QList<QWidget *>{view->chartCard()}));
    // No market status is known, so the market counts as closed.
    EXPECT_TRUE(view->chartCard()->showsClosedNotice());
    EXPECT_FALSE(view->actionPanel()->tradeEnabled());
    EXPECT_EQ(view->header()->statusText(), QStringLiteral("CLOSED"));
}

} // namespace
} // namespace tavrin::test
