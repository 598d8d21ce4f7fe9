/*
 * Runs the market detail page in an offscreen window and checks what it builds for a given width
 * and market. The tests open a page on its logic, then push order-book frames, resize the window
 * or send mouse events, and run display frames until the result shows. At 960 pixels the page
 * changes from its compact to its desktop form, and both forms read one state and one logic. Fake
 * holdings and news views go into the dependency container before the page opens, since the tests
 * look for them on the page straight afterwards.
 */
#include "app/modules/market/list/detail/controllers/news_views.h"
#include "app/modules/market/list/detail/desktop/detail_depth_panel.h"
#include "app/modules/market/list/detail/desktop/detail_desktop_view.h"
#include "app/modules/market/list/detail/desktop/detail_order_book_panel.h"
#include "app/modules/market/list/detail/page/compact_depth_block.h"
#include "app/modules/market/list/detail/page/compact_stock_info_row.h"
#include "app/modules/market/list/detail/page/compact_summary_card.h"
#include "app/modules/market/list/detail/page/market_detail_compact_view.h"
#include "app/modules/market/list/detail/page/market_detail_page.h"
#include "app/modules/market/widgets/depth_table.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/pull_to_refresh/pull_to_refresh.h"
#include "fake_holding_list_logic.h"
#include "market_detail_page_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

// The window is declared after the logic, so it is destroyed first and the page in it never
// outlives the test's hold on the logic.
class MarketDetailPageTest : public MarketDetailPageFixture {
protected:
    // The window owns the page, so the returned pointer dangles once the window is reset or
    // another page is opened.
    MarketDetailPage *openPage(MarketType market, const QString &ticker, int width, MarketListItem row = {})
    {
        logic = openLogic(market, ticker, std::move(row));
        auto *page = new MarketDetailPage(logic, DependencyContainer::instance());
        window = windowOf(page, width, 800);
        return page;
    }
    // Events are processed before returning, so that a caller can check the page's form at once.
    void resizeTo(int width)
    {
        window->resize(width, 800);
        QApplication::processEvents();
    }

    std::shared_ptr<MarketDetailLogic> logic;
    std::unique_ptr<QWidget> window;
};

TEST_F(MarketDetailPageTest, GrowingFrom959To960KeepsTheStateAndTheExpansion)
{
    MarketDetailPage *page = openPage(MarketType::crypto, QStringLiteral("BTC/USDT"), 959);
    pushDepth(*logic, levelCount(7, 101), levelCount(5, 95));
    ASSERT_FALSE(page->isDesktopLayout());
    CompactDepthBlock *compactDepth = page->compactView()->depthBlock();
    ASSERT_NE(compactDepth, nullptr);
    // Five bids in the table mean that the frame has arrived, so the five asks checked next are
    // the collapsed block's share of the seven delivered.
    ASSERT_TRUE(frameUntil([&] { return compactDepth->table()->bidRows().size() == 5; }));
    EXPECT_EQ(compactDepth->table()->askRows().size(), 5);
    compactDepth->moreButton()->click();
    ASSERT_TRUE(frameUntil([&] { return compactDepth->table()->askRows().size() == 7; }));

    resizeTo(960);
    ASSERT_TRUE(page->isDesktopLayout());
    EXPECT_EQ(&page->logic(), logic.get());
    // The click was made in the compact form; the expansion survives because it is kept in the
    // page's state and not in the block.
    EXPECT_TRUE(page->state().depthExpanded().value());
    DetailDepthPanel *depth = page->desktopView()->depthPanel();
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(page->desktopView()->shownPanels(page->desktopView()->arrangement().rightColumn).count(depth), 1);
    EXPECT_EQ(depth->pillText(), QStringLiteral("Less"));
    EXPECT_EQ(depth->sides().asks.size(), 7);

    // From 1180 the crypto book sits beside the chart instead.
    resizeTo(1180);
    EXPECT_TRUE(page->desktopView()->arrangement().orderBookMode);
    EXPECT_TRUE(depth->isHidden());
    EXPECT_TRUE(page->desktopView()->orderBookPanel()->isVisible());

    resizeTo(959);
    ASSERT_FALSE(page->isDesktopLayout());
    // The block is asked for again through the page, not through the pointer taken before the two
    // changes of form.
    ASSERT_TRUE(frameUntil([&] { return page->compactView()->depthBlock()->table()->askRows().size() == 7; }));
}

TEST_F(MarketDetailPageTest, CompactInfoBlockFollowsTheMarket)
{
    struct Case {
        MarketType market;
        const char *ticker;
        bool summary;
        const char *title;
    };
    const Case cases[] = {
        {MarketType::crypto, "ETH/USDT", true, "Ether"},
        {MarketType::stock, "AAPL", true, "AAPL"},
        {MarketType::etf, "SPY", false, "SPY"},
        {MarketType::forex, "EUR/USD", true, "EUR/USD"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ticker);
        MarketListItem row;
        // The same name goes into all four cases, so a title of AAPL, SPY or EUR/USD shows that
        // the ticker was chosen over the name; only crypto shows the name.
        row.name = QStringLiteral("Ether");
        MarketDetailPage *page = openPage(c.market, QString::fromLatin1(c.ticker), 430, row);
        ASSERT_FALSE(page->isDesktopLayout());
        EXPECT_EQ(page->compactView()->summaryCard() != nullptr, c.summary);
        EXPECT_EQ(page->compactView()->stockInfoRow() != nullptr, !c.summary);
        EXPECT_EQ(page->compactView()->title()->text(), QString::fromLatin1(c.title));
        // Without registered news views there is no news tab.
        EXPECT_FALSE(page->compactView()->hasNewsTab());
        // The old page must go before the next pass, where openPage replaces the logic first and
        // the window only afterwards.
        window.reset();
    }
}

TEST_F(MarketDetailPageTest, HoldingsLoadAfterTheFirstFrameInEitherForm)
{
    auto holdings = std::make_shared<FakeHoldingListLogic>();
    holdings->status = TradeOrderStatus::limit;
    DependencyContainer::instance().put<HoldingPositionsFeed>(holdings);
    MarketDetailPage *page = openPage(MarketType::etf, QStringLiteral("SPY"), 430);
    EXPECT_EQ(page->state().holdingLogic().get(), holdings.get());
    // Waiting for two or more calls and then comparing the whole list checks their order and also
    // catches a third call made by then.
    ASSERT_TRUE(frameUntil([&] { return holdings->calls.size() >= 2; }));
    EXPECT_EQ(holdings->calls, (QStringList{QStringLiteral("select etf"), QStringLiteral("changeOrderStatus 0")}));
    // The state takes its holding logic once: a second set throws even for the object it already
    // holds.
    EXPECT_THROW(page->state().setHoldingLogic(holdings), StateError);
}

// News rows as plain blocks, so that the stock page has its news tab.
class BlockNewsViews final : public NewsViews {
public:
    QWidget *createNewsRow(const NewsRowContent &, std::function<void()>, QWidget *parent) override
    {
        auto *row = new QWidget(parent);
        row->setMinimumHeight(90);
        return row;
    }
    void openNewsDetail(const QString &) override {}
};

TEST_F(MarketDetailPageTest, PullingTheCompactNewsListDownReloadsTheFirstPage)
{
    DependencyContainer::instance().put<NewsViews>(std::make_shared<BlockNewsViews>());
    MarketDetailPage *page = openPage(MarketType::stock, QStringLiteral("AAPL"), 430);
    ASSERT_TRUE(page->compactView()->hasNewsTab());
    ASSERT_NE(page->compactView()->newsPull(), nullptr);
    // The load made on opening has to end first, or the loading flag checked below would say
    // nothing about the pull.
    ASSERT_TRUE(frameUntil([&] { return !logic->newsLoading(); }));
    page->findChild<QPushButton *>(QStringLiteral("compact-detail-tab-1"))->click();
    QWidget *list = page->compactView()->newsScroll()->viewport();
    // Presses at y 20 and lets go at 20 plus the distance. The move is built by hand so that it
    // carries the left button as held, which makes it a drag and not a hover.
    const auto drag = [&](int distance) {
        QTest::mousePress(list, Qt::LeftButton, {}, QPoint(60, 20));
        QMouseEvent move(QEvent::MouseMove, QPointF(60, 20 + distance), list->mapToGlobal(QPointF(60, 20 + distance)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list, &move);
        QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(60, 20 + distance));
        clock.runPending();
    };
    drag(20);
    EXPECT_FALSE(logic->newsLoading()) << "a short pull loads nothing";
    // From y 20 to 170 in one move: past the pull's threshold, which the 20 pixel drag above did
    // not reach.
    drag(150);
    // Checked before further frames run, while the answer cannot yet have cleared the flag through
    // them.
    EXPECT_TRUE(logic->newsLoading()) << "the first page is asked for again";
}

} // namespace
} // namespace tavrin::test
