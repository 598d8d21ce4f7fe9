/*
 * Drives the order list, the closed-trade history and the favourites page against the demo back
 * end, and checks what each shows against the back end's own book or profile. The fixture supplies
 * the window's column, the book and the stepping helpers. Each change made through a page runs
 * asynchronously, so tests act, wait with stepUntil for the page or its logic to catch up, and
 * then compare. Most waits are ASSERTs because the following lines read data that exists only once
 * the wait has succeeded.
 */
#include "app/modules/trade/focus_list/views/focus_list_page.h"
#include "app/modules/trade/history/controllers/history_logic.h"
#include "app/modules/trade/history/views/history_page.h"
#include "app/modules/trade/holding/controllers/holding_list_logic.h"
#include "app/modules/trade/holding/views/holding_action_sheets.h"
#include "app/modules/trade/holding/views/holding_list_page.h"
#include "app/modules/trade/views/trade_flow_ids.h"
#include "app/modules/trade/views/trade_pages_flow_fixture.h"

#include "app/dataSdk/ws/web_socket_service.h"
#include "app/modules/market/list/controllers/market_list_logic.h"
#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/list/views/market_list_page.h"
#include "app/modules/market/list/views/market_list_without_page_widget.h"
#include "app/modules/market/list/views/quote_list_view.h"
#include "app/modules/market/widgets/await_trade_result/controllers/recording_trade_result_presenter.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/services/wallet/wallet_service.h"
#include "app/widgets/alerts/open_account_btn.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

using TradePagesFlowTest = test::TradePagesFlowFixture;

TEST_F(TradePagesFlowTest, TheOrderListShowsTheDemoPositionsPerTabBadgedAndItsTabsSwitchThem)
{
    HoldingListPage *page = showOrders();
    ASSERT_TRUE(loaded(page));
    HoldingListLogic &logic = page->logic();
    // The badge counts are waited for on their own, so the comparisons below don't depend on their
    // arriving together with the list.
    ASSERT_TRUE(stepUntil([&] { return logic.totalOrderBadgeCount()() > 0; }));

    // Ids from every tab are merged here. A set hides an id that shows on two tabs, so the check
    // of each card's market is what ties a card to its tab.
    QSet<QString> listed;
    int shownTabs = 0;
    for (const QString &key : logic.marketMapKeys()) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(showTab(page, key));
        // The tab keys are capitalised and an item's market is lower case, so "Forex" is compared
        // as "forex".
        for (const HoldingOrderCard *card : page->cards())
            EXPECT_EQ(card->row().item.market, key.toLower());
        listed += cardIds(page);
        const int positions = int(idsOf(logic, key).size());
        EXPECT_EQ(logic.orderBadgeCounts()().countFor(key, TradeOrderStatus::holding), positions);
        const QString badge = HoldingListPage::badgeText(logic.marketBadgeCount(key));
        // An empty badge text means there is nothing to look for on the button. Tab buttons follow
        // the order of marketMapKeys(), so the key's index there is also its button's index.
        if (!badge.isEmpty()) {
            EXPECT_TRUE(page->tabButton(int(logic.marketMapKeys().indexOf(key)))->text().contains(badge));
        }
        if (positions > 0)
            ++shownTabs;
    }
    EXPECT_EQ(listed, idsOf(book().positions())) << "every demo position shows on its market's tab";
    EXPECT_GE(shownTabs, 2) << "the positions span more than one tab";
    // The total covers pending orders too, while the counts compared per tab are of held positions
    // only: four positions and one pending order give a total of 5.
    EXPECT_EQ(logic.totalOrderBadgeCount()(), int(idsOf(book().positions()).size() + idsOf(book().pendingOrders()).size()));
}

TEST_F(TradePagesFlowTest, APartialCloseShowsItsResultLinesAndAFullCloseRemovesThePosition)
{
    HoldingListPage *page = showOrders();
    ASSERT_TRUE(loaded(page));
    HoldingListLogic &logic = page->logic();
    ASSERT_TRUE(showTab(page, QStringLiteral("Forex")));
    ASSERT_FALSE(page->cards().isEmpty());
    // The row is copied, because the close changes the position and the test still needs its id
    // and its first quantity afterwards.
    const HoldingItemWithFrame row = page->cards().front()->row();
    const QString id = row.item.id.text();
    const Decimal before = row.item.quantity.decimal();

    // Closes a position through a CloseQuantity view placed directly in the window. The choose
    // callback sets the slider after the view has settled and before the confirm click, so the
    // click sends the chosen quantity. The result is false if the view's finished callback doesn't
    // come in time.
    auto closeBy = [&](const HoldingItemWithFrame &shown, auto choose) {
        bool finished = false;
        auto *view = new CloseQuantity(logic, shown, true, [&] { finished = true; });
        column->addWidget(view);
        settle();
        choose(view);
        QTest::mouseClick(view->confirmButton(), Qt::LeftButton);
        return stepUntil([&] { return finished; });
    };

    // One step less than the whole.
    ASSERT_TRUE(closeBy(row, [](CloseQuantity *view) { view->slider()->setValue(view->slider()->minimum()); }));
    // The close's outcome reaches the presenter apart from the view's finished callback. Requiring
    // exactly one dialog also makes a second one for the same close fail the wait.
    ASSERT_TRUE(stepUntil([&] { return presenter->dialogs.size() == 1
                                           && logic.resultDialog().value()().status == TradeResultDialogStatus::success; }))
        << "the partial close's result";
    EXPECT_EQ(logic.resultDialog().value()().details.size(), 6) << "the close's six result lines";
    // The row is looked up by id on each step, so the wait passes only if the same position stays
    // listed with a smaller quantity. A row that vanished would not satisfy it.
    ASSERT_TRUE(stepUntil([&] {
        const auto rowNow = logic.getOrderList(QStringLiteral("Forex"))().find(id);
        return rowNow && rowNow->item.quantity.decimal() < before;
    })) << "the position is reduced in place";
    const auto reduced = std::find_if(book().positions().begin(), book().positions().end(),
                                      [&](const DemoOrder &order) { return order.orderId == id; });
    ASSERT_NE(reduced, book().positions().end());
    // Being smaller is not enough: the listed quantity has to equal the one the book now holds.
    EXPECT_EQ(logic.getOrderList(QStringLiteral("Forex"))().find(id)->item.quantity, reduced->qty);
    // The first result is closed before the second close begins, so it is no longer open when the
    // next one runs.
    logic.resultDialog().close();
    settle();

    // The row is read again because the first copy still holds the quantity from before the
    // partial close, and the slider's range has to belong to what is left.
    const HoldingItemWithFrame rest = *logic.getOrderList(QStringLiteral("Forex"))().find(id);
    ASSERT_TRUE(closeBy(rest, [](CloseQuantity *view) { view->slider()->setValue(view->slider()->maximum()); }));
    ASSERT_TRUE(stepUntil([&] { return !logic.getOrderList(QStringLiteral("Forex"))().find(id); }))
        << "the fully closed position leaves the list";
    EXPECT_FALSE(idsOf(book().positions()).contains(id));
    // The cards are redrawn after the logic's list changes, so their removal gets a wait of its
    // own.
    ASSERT_TRUE(stepUntil([&] { return !cardIds(page).contains(id); }));
}

TEST_F(TradePagesFlowTest, TheLimitOrderIsCancelledFromItsCard)
{
    ASSERT_FALSE(book().pendingOrders().isEmpty());
    // The id is copied first, as the cancel takes the order out of the book.
    const QString id = book().pendingOrders().front().orderId;
    HoldingListPage *page = showOrders();
    ASSERT_TRUE(loaded(page));
    HoldingListLogic &logic = page->logic();
    QTest::mouseClick(page->statusButton(1), Qt::LeftButton);
    // Both conditions are needed: the status can already read limit while the list for it is still
    // loading.
    ASSERT_TRUE(stepUntil([&] { return logic.orderStatus()() == TradeOrderStatus::limit && !logic.isLoading()(); }));
    // The order's tab is found by searching the logic's lists, since cards() gives the cards of
    // the tab on show. Only a tab that lists the id is opened, so the card found is still on
    // screen when the loop ends.
    HoldingOrderCard *card = nullptr;
    for (const QString &key : logic.marketMapKeys()) {
        if (idsOf(logic, key).contains(id)) {
            ASSERT_TRUE(showTab(page, key));
            for (HoldingOrderCard *shown : page->cards())
                if (shown->row().item.id == id)
                    card = shown;
        }
    }
    ASSERT_NE(card, nullptr) << "the pending order shows on the limit list";
    // The card is expanded and settled before its action button is asked for, since the cancel is
    // clicked on the opened card.
    card->setExpanded(true);
    settle();
    ASSERT_NE(card->actionButton(0), nullptr);
    ASSERT_TRUE(card->actionButton(0)->isEnabled()) << "the cancel is offered while its market is open";
    QTest::mouseClick(card->actionButton(0), Qt::LeftButton);
    ASSERT_TRUE(stepUntil([&] { return !cardIds(page).contains(id); })) << "the cancelled order leaves the list";
    EXPECT_FALSE(idsOf(book().pendingOrders()).contains(id));
}

} // namespace
} // namespace tavrin

namespace tavrin {
namespace {

// Adds a count taken straight from the book and a way to page the list by its scroll bar, so the
// history tests compare the page with a source it doesn't compute itself.
class TradeHistoryFlowTest : public TradePagesFlowTest {
protected:
    // The closed trades of the page's coin in the book, of one side or both.
    qsizetype closedTrades(const HistoryLogic &logic, std::optional<bool> buy = std::nullopt)
    {
        // The book stores coins as numbers: USD is 0, and any other coin of the page is counted as
        // 100.
        const qint64 coin = logic.coin() == CoinType::usd ? 0 : 100;
        // Without a side both kinds count. With buy set to false, an order whose isBuy() is false
        // matches, so the sells are counted.
        return std::count_if(book().history().begin(), book().history().end(), [&](const DemoOrder &order) {
            return order.coinType == coin && (!buy || order.isBuy() == *buy);
        });
    }

    // Scrolls to the end of the list until the last page has come.
    bool scrollToEnd(HistoryPage *page)
    {
        // The maximum is read again on every step because it grows as pages are added, and each
        // move to the new end asks for the next page. Waiting for loading to finish keeps the last
        // page's records from being missed.
        return stepUntil([&] {
            QScrollBar *bar = page->list()->verticalScrollBar();
            bar->setValue(bar->maximum());
            return page->logic().noMore()() && !page->logic().loading()();
        });
    }
};

TEST_F(TradeHistoryFlowTest, HistoryPagesToItsEndAndFiltersBySideAndMarket)
{
    auto *page = new HistoryPage;
    column->addWidget(page);
    HistoryLogic &logic = page->logic();
    ASSERT_TRUE(stepUntil([&] { return !logic.loading()() && !logic.records()().isEmpty(); }));
    const qsizetype all = closedTrades(logic);
    // With no more than one page of trades, the scrolling below would prove nothing about paging.
    ASSERT_GT(all, HistoryLogic::pageSize) << "the book holds more than a page";
    EXPECT_EQ(logic.records()().size(), HistoryLogic::pageSize) << "the first page only";

    ASSERT_TRUE(scrollToEnd(page));
    EXPECT_EQ(logic.records()().size(), all);
    // The list's size alone can't reveal a repeat: records a, b, b have size 3, but only two
    // distinct ids.
    QSet<QString> ids;
    for (const TradeHistoryItem &item : logic.records()())
        ids.insert(item.id.text());
    EXPECT_EQ(ids.size(), all) << "no page repeats a trade";
    ASSERT_TRUE(stepUntil([&] { return page->shownRecords() == all; }));

    // Each search replaces the one before, so the sells are not searched within the buys. The
    // count shows that no trade is missing and the loop that no trade of the other side slipped
    // in.
    for (const bool buy : {true, false}) {
        SCOPED_TRACE(buy ? "buy" : "sell");
        test::runTask(logic.onSearch({.dateRange = std::nullopt,
                                .side = buy ? TradeBuySellType::buy : TradeBuySellType::sell}));
        ASSERT_TRUE(scrollToEnd(page));
        EXPECT_EQ(logic.records()().size(), closedTrades(logic, buy));
        for (const TradeHistoryItem &item : logic.records()())
            EXPECT_EQ(item.isBuy, buy);
    }

    // Drops the side filter left by the sell search, so the market filter below starts from trades
    // of both sides.
    test::runTask(logic.onSearch({}));
    ASSERT_FALSE(logic.records()().isEmpty());
    // The chip of the newest trade's market.
    std::optional<MarketTypeEnum> market;
    // One of the chips can be empty, standing for no market, and is skipped. A record carries its
    // market as text, so the chip's label is what gets compared.
    for (const std::optional<MarketTypeEnum> &chip : logic.marketFilters())
        if (chip && label(*chip).toString() == logic.records()().front().market)
            market = chip;
    ASSERT_TRUE(market.has_value()) << "a market chip for the newest trade";
    // The selection isn't waited for here; scrollToEnd waits until its loading is over and the
    // last page is in.
    logic.onSelectMarket(market);
    ASSERT_TRUE(scrollToEnd(page));
    EXPECT_FALSE(logic.records()().isEmpty());
    // Fewer records than the full count shows that the filter took something out, which needs
    // trades of at least two markets in the book.
    EXPECT_LT(logic.records()().size(), all);
    for (const TradeHistoryItem &item : logic.records()())
        EXPECT_EQ(item.market, label(*market).toString());
}

} // namespace
} // namespace tavrin

namespace tavrin {
namespace {

// The tickers the favourites page lists for one market, in order.
QStringList listedTickers(FocusListPage &page, MarketType market)
{
    // Collects from every stacked page that is a market list of this market. Other pages are
    // skipped, and with no match the result is empty.
    QStringList tickers;
    for (int index = 0; index < page.pages()->count(); ++index) {
        auto *list = qobject_cast<MarketListPage *>(page.pages()->widget(index));
        if (!list || list->list()->listView()->logic().market() != market)
            continue;
        const QuoteListView *view = list->list()->listView();
        for (int row = 0; row < int(view->logic().list().size()); ++row)
            tickers << view->itemAt(row).ticker;
    }
    return tickers;
}

TEST_F(TradePagesFlowTest, FocusListsTheFavouritesAndAnUnfavouriteDropsARow)
{
    auto *page = new FocusListPage;
    column->addWidget(page);
    // A copy from before the change, so unmarking a ticker later can't alter what is expected.
    const QStringList favourites = backend.state().profile.favourites;
    ASSERT_TRUE(favourites.contains(QStringLiteral("EURUSD")));
    QStringList expected = favourites;
    std::sort(expected.begin(), expected.end());
    // Each market's list loads on its own.
    auto listed = [&] {
        QStringList tickers;
        // The joined lists are sorted like the expected one, because the profile's order need not
        // follow the markets. Duplicates are kept, so a favourite listed twice would break the
        // equality.
        for (const MarketType market : {MarketType::forex, MarketType::crypto, MarketType::stock})
            tickers += listedTickers(*page, market);
        std::sort(tickers.begin(), tickers.end());
        return tickers;
    };
    EXPECT_TRUE(stepUntil([&] { return listed() == expected; }))
        << "each favourite on its market's list, once: " << listed().join(QLatin1Char(',')).toStdString();

    // The detail page's favourite toggle, as the trader unmarks the ticker.
    MarketListItem row;
    row.ticker = QStringLiteral("EURUSD");
    // The detail logic runs here without its page, so its sync and toast callbacks are filled with
    // functions that do nothing.
    MarketDetailLogicOptions options;
    options.sync = [] {};
    options.showToast = [](QString, std::chrono::milliseconds) {};
    auto detail = std::make_shared<MarketDetailLogic>(InstrumentKey{MarketType::forex, row.ticker}, row, std::move(options));
    detail->didPush();
    // Registered under the tag built from market and ticker, and from here on the test uses the
    // instance the container returns.
    detail = DependencyContainer::instance().put<MarketDetailLogic>(
        detail, {.tag = MarketDetailLogic::containerTag({MarketType::forex, row.ticker})});
    // The instrument's info has to be there before the toggle. EURUSD is already a favourite, so
    // toggling it once unmarks it.
    test::runTask(detail->initialized());
    ASSERT_TRUE(stepUntil([&] { return detail->hasInfo(); }));
    test::runTask(detail->onFocus());
    ASSERT_TRUE(stepUntil([&] { return !listedTickers(*page, MarketType::forex).contains(QStringLiteral("EURUSD")); }))
        << "the unmarked ticker leaves the favourites";
    EXPECT_FALSE(backend.state().profile.favourites.contains(QStringLiteral("EURUSD")));
    EXPECT_EQ(listedTickers(*page, MarketType::crypto), QStringList{QStringLiteral("BTCUSDT")}) << "other lists keep theirs";
}

} // namespace
} // namespace tavrin
