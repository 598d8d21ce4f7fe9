/*
 * Drives the positions panel through its tabs, market menu, coin and the event bus, and compares
 * its rows, captions, queries, subscriptions and repaints with what the fixture recorded. A test
 * sets the fake server's lists, builds the panel through panel(), acts, and then lets the virtual
 * clock run before it checks the result. Quotes and profits arrive as events and change live
 * values, while refresh, reduce and close events make the panel ask the server again. Changing a
 * list alone therefore changes nothing on screen.
 */
#include "positions_panel_fixture.h"

#include "app/data/model/market/market_quote_item.h"
#include "app/data/model/trade/ws_profit_float_response.h"
#include "app/dataSdk/ws/models/order_close_success_dto.h"
#include "app/dataSdk/ws/models/order_reduced_dto.h"
#include "app/events/market_events.h"
#include "app/events/trade_events.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_tabs.h"

#include <QDateTime>
#include <QTimeZone>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using test::order;
using Tabs = PositionsPanelTabs;

// Sets no price but the ask, which the tests then expect as the live price of their buy rows.
MarketQuoteItem quote(qint64 market, const char *ticker, const char *ask)
{
    MarketQuoteItem item;
    item.marketType = WireEnum<MarketTypeEnum>(market);
    item.ticker = QString::fromLatin1(ticker);
    item.ask = Decimal::parse(QByteArrayView(ask));
    return item;
}

class PositionsPanelStateTest : public test::PositionsPanelFixture {
protected:
    // Ids in the order shown. It goes through panel(), so a first call here also builds and loads
    // the panel.
    QStringList shownIds()
    {
        QStringList ids;
        for (const OrderItemDTO &row : panel().orderRows())
            ids.append(textOr(row.orderId));
        return ids;
    }
};

// The string carries no offset and is read as local time, because the panel's day window is a
// local day; read as UTC, the edges would move by the zone's offset.
qint64 localMs(const char *isoLocal)
{
    return QDateTime::fromString(QString::fromLatin1(isoLocal), Qt::ISODateWithMs).toMSecsSinceEpoch();
}

// The fills of today, by close time (else open time), both ends of the
// local day inside, whatever the server sent; the query carries the same
// bounds. The virtual clock stands at 2024-01-01 00:00 UTC.
TEST_F(PositionsPanelStateTest, TodaysFillsKeepOnlyRowsOfTheLocalDay)
{
    struct Case {
        const char *id;
        std::optional<qint64> open;
        std::optional<qint64> close;
        bool shown;
    };
    // The edge rows lie one millisecond apart: 23:59:59.999 of the day is in, 00:00:00.000 of the
    // next is out. A close time decides whenever there is one, so the row opened today at 01:00
    // but closed yesterday is left out. A row with neither time cannot be placed in the day and is
    // left out as well.
    const Case cases[] = {
        {"start", std::nullopt, localMs("2024-01-01T00:00:00.000"), true},
        {"end", std::nullopt, localMs("2024-01-01T23:59:59.999"), true},
        {"before", std::nullopt, localMs("2023-12-31T23:59:59.999"), false},
        {"after", std::nullopt, localMs("2024-01-02T00:00:00.000"), false},
        {"open-only", localMs("2024-01-01T12:00:00.000"), std::nullopt, true},
        {"closed-yesterday-opened-today", localMs("2024-01-01T01:00:00.000"), localMs("2023-12-31T10:00:00.000"), false},
        {"no-time", std::nullopt, std::nullopt, false},
    };
    QStringList expected;
    for (const Case &c : cases) {
        OrderItemDTO row = order(c.id, "EURUSD", 0, "1");
        row.gmtOpen = c.open;
        row.gmtClose = c.close;
        history.append(row);
        if (c.shown)
            expected.append(QString::fromLatin1(c.id));
    }
    panel().selectTab(Tabs::todayFills);
    settle();
    EXPECT_EQ(shownIds(), expected);
    ASSERT_FALSE(historyQueries.isEmpty());
    const OrderQueryDTO &sent = historyQueries.last().query;
    // Both bounds are dereferenced below, so a query without them has to stop the test here.
    ASSERT_TRUE(sent.startTime && sent.endTime);
    EXPECT_EQ(sent.startTime->toMSecsSinceEpoch(), localMs("2024-01-01T00:00:00.000"));
    EXPECT_EQ(sent.endTime->toMSecsSinceEpoch(), localMs("2024-01-01T23:59:59.999"));
    EXPECT_EQ(historyQueries.last().pageSize, 100);
    EXPECT_EQ(sent.orderType, std::nullopt);
    // The server's count of what it sent, not what is shown.
    EXPECT_EQ(panel().tabCaption(Tabs::todayFills), fullDesktopText(Tabs::todayFills) + u" (7)"_s);

    panel().selectTab(Tabs::fillHistory);
    settle();
    // The same seven rows come back from the same service, now including the one without any time,
    // so the filter belongs to the tab of today's fills and not to the history rows as such.
    EXPECT_EQ(shownIds().size(), 7) << "the history has no time window";
    EXPECT_FALSE(historyQueries.last().query.startTime);
}

TEST_F(PositionsPanelStateTest, OnlyTheLastStartedLoadChangesTheTable)
{
    positions = {order("P1", "EURUSD", 0, "1")};
    pending = {order("L1", "XAUUSD", 1, "1")};
    panel();
    // Set after panel(), or the starting loads would use up the delays. The open orders request
    // now waits 300 ms and the later positions request 100 ms, so the newer answer comes first. At
    // 150 ms P1 is in; at 150 + 200 = 350 ms the older answer has arrived too and must not replace
    // it with L1.
    listDelays = {300ms, 100ms};
    panel().selectTab(Tabs::openOrders);
    panel().selectTab(Tabs::positions);
    clock.advanceBy(150ms);
    EXPECT_EQ(shownIds(), QStringList{u"P1"_s});
    clock.advanceBy(200ms);
    EXPECT_EQ(shownIds(), QStringList{u"P1"_s}) << "the slower, older load is dropped";
    EXPECT_FALSE(panel().isLoading());
}

TEST_F(PositionsPanelStateTest, AFailedLoadShowsTheFailureAndKeepsTheTab)
{
    // Set before the panel is built, so its very first loads fail. No count has arrived by then,
    // which is why the caption has no number.
    listsFail = true;
    panel();
    EXPECT_EQ(panel().loadError(), u"数据加载失败"_s);
    EXPECT_FALSE(panel().isLoading());
    EXPECT_EQ(panel().selectedTab(), Tabs::positions);
    EXPECT_EQ(panel().tabCaption(Tabs::positions), fullDesktopText(Tabs::positions)) << "counts stay as they were";
}

TEST_F(PositionsPanelStateTest, MarketsFollowTheMenuAndFallBackToAllWhenTheirsLeaves)
{
    positions = {order("P1", "EURUSD", 0, "1"), order("P2", "BTCUSDT", 2, "1")};
    EXPECT_EQ(panel().marketLabels(), (QStringList{u"全部"_s, u"外汇"_s, u"电子货币"_s, u"股票"_s}));
    panel().selectMarket(u"电子货币"_s);
    settle();
    // The fake server ignores the market in the query and returns both rows, so showing P2 alone
    // proves that the panel filters the answer itself. The caption still says 2.
    EXPECT_EQ(shownIds(), QStringList{u"P2"_s});
    EXPECT_EQ(holdingQueries.last().query.marketType, 2);
    EXPECT_EQ(panel().tabCaption(Tabs::positions), fullDesktopText(Tabs::positions) + u" (2)"_s)
        << "the caption counts what the server sent";

    const qsizetype loadsBefore = holdingQueries.size();
    // The selected market is missing from the new menu. The market shown switches to all at once,
    // while the stored choice changes when the clock next runs; the two checks before settle()
    // hold the panel to that order.
    menu.set({u"forex"_s});
    EXPECT_EQ(panel().shownMarket(), Tabs::allMarkets);
    EXPECT_EQ(panel().marketChoice(), u"电子货币"_s) << "the fallback waits for the next turn";
    settle();
    EXPECT_EQ(panel().marketChoice(), Tabs::allMarkets);
    // The tab and both counts load again.
    EXPECT_EQ(holdingQueries.size(), loadsBefore + 3);
    EXPECT_EQ(shownIds(), (QStringList{u"P1"_s, u"P2"_s}));
}

TEST_F(PositionsPanelStateTest, CaptionsCountFromOneAndFundsNever)
{
    // One position and no pending order, so the two captions cover a count of 1 and a count of 0.
    positions = {order("P1", "EURUSD", 0, "1")};
    panel();
    EXPECT_EQ(panel().tabCaption(Tabs::positions), fullDesktopText(Tabs::positions) + u" (1)"_s);
    EXPECT_EQ(panel().tabCaption(Tabs::openOrders), fullDesktopText(Tabs::openOrders)) << "a count of 0 shows no brackets";
    panel().selectTab(Tabs::funds);
    settle();
    EXPECT_EQ(panel().tabCaption(Tabs::funds), fullDesktopText(Tabs::funds));
    // A missing wallet stops the test before it is dereferenced. The 1000 USDT are the fixture's
    // fixed wallet answer.
    ASSERT_TRUE(panel().fundsWallet());
    EXPECT_EQ(panel().fundsWallet()->amount, Money(Decimal::fromInt64(1000), Coin::usdt()));
}

// A burst of quotes repaints once, on the next frame of slow motion (with
// the other views the tick moved), with the last ask of each instrument;
// quotes within the next 180 ms fold into one repaint at their end; quotes
// of instruments not on screen change nothing.
TEST_F(PositionsPanelStateTest, QuoteBurstsRepaintOnceWithTheLastAsk)
{
    positions = {order("P1", "EURUSD", 0, "1"), order("P2", "BTCUSDT", 2, "1")};
    panel();
    // Each row is subscribed under its own market, so forex and crypto are looked up apart.
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::forex), QStringList{u"EURUSD"_s});
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::crypto), QStringList{u"BTCUSDT"_s});
    const int before = repaints;
    for (const char *ask : {"1.1", "1.2", "1.3"})
        eventBus().fire(MarketQuoteEvent(quote(0, "EURUSD", ask)));
    eventBus().fire(MarketQuoteEvent(quote(2, "BTCUSDT", "43000.5")));
    // Neither quote belongs to a row: the first has the ticker of P1 but market 3 instead of 0,
    // the second the market of P2 but another ticker. Market and ticker must both match, so two
    // live prices remain and P1 keeps 1.3 rather than 9.
    eventBus().fire(MarketQuoteEvent(quote(3, "EURUSD", "9")));
    eventBus().fire(MarketQuoteEvent(quote(2, "ETHUSDT", "9")));
    // This runs what is due now without moving time, so the repaint is still outstanding.
    // Advancing by two display intervals reaches its frame.
    settle();
    EXPECT_EQ(repaints, before);
    clock.advanceBy(2 * DisplayFrames::interval);
    EXPECT_EQ(repaints, before + 1) << "shown on the tick's frame, not at the end of a window";
    EXPECT_EQ(panel().rowInputs(0).livePrice, Decimal::parse(QByteArrayView("1.3")));
    EXPECT_EQ(panel().livePrices().size(), 2);

    // The two quotes take 2 times 50 = 100 ms, still inside the 180 ms window, so nothing is
    // repainted yet. Advancing by the whole delay once more passes the window's end, and the
    // single repaint there carries 1.5, the later ask.
    for (const char *ask : {"1.4", "1.5"}) {
        eventBus().fire(MarketQuoteEvent(quote(0, "EURUSD", ask)));
        clock.advanceBy(50ms);
    }
    EXPECT_EQ(repaints, before + 1) << "within the window";
    clock.advanceBy(PositionsPanelState::quoteRepaintDelay);
    EXPECT_EQ(repaints, before + 2);
    EXPECT_EQ(panel().rowInputs(0).livePrice, Decimal::parse(QByteArrayView("1.5")));

    // Leaving the holding tabs gives up every subscription at once.
    panel().selectTab(Tabs::fillHistory);
    // Checked without settle(), so the subscriptions, quote markets and live prices have to be
    // gone when selectTab() returns.
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::forex).isEmpty());
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::crypto).isEmpty());
    EXPECT_TRUE(panel().quoteMarkets().empty());
    EXPECT_TRUE(panel().livePrices().isEmpty());
}

// The server pushes a tick's quotes, then its profits one order at a time:
// the profits join the repaint the quotes wait for instead of each
// repainting at once.
TEST_F(PositionsPanelStateTest, ATicksProfitsJoinTheRepaintOfItsQuotes)
{
    positions = {order("P1", "EURUSD", 0, "1"), order("P2", "BTCUSDT", 2, "1")};
    panel();
    const int before = repaints;
    eventBus().fire(MarketQuoteEvent(quote(0, "EURUSD", "1.2")));
    WsProfitFloatResponse profit;
    profit.profitFloat = Money(Decimal::parse(QByteArrayView("-2.5")), Coin());
    // P2 gets no quote in this tick, yet its profit waits too: the outstanding repaint belongs to
    // the whole panel and not to one row. Two profits and a quote thus add one repaint instead of
    // three.
    for (const char *id : {"P1", "P2"}) {
        profit.orderId = OrderId(QString::fromLatin1(id));
        eventBus().fire(ProfitFloatEvent(profit));
    }
    settle();
    EXPECT_EQ(repaints, before);
    clock.advanceBy(2 * DisplayFrames::interval);
    EXPECT_EQ(repaints, before + 1);
    EXPECT_EQ(panel().rowInputs(indexOf("P2")).liveProfit, profit.profitFloat);
    EXPECT_EQ(panel().rowInputs(indexOf("P1")).livePrice, Decimal::parse(QByteArrayView("1.2")));
}

TEST_F(PositionsPanelStateTest, PushedProfitsCountOnlyForOrdersOnScreen)
{
    positions = {order("P1", "EURUSD", 0, "1"), order("P2", "AAPL", 3, "1")};
    panel();
    WsProfitFloatResponse profit;
    profit.profitFloat = Money(Decimal::parse(QByteArrayView("-2.5")), Coin());
    // Of these ids only P1 is on screen; the other two match no row and must leave no entry
    // behind, or the map would hold profits that no row can show.
    for (const char *id : {"P1", "ZZ", ""}) {
        profit.orderId = OrderId(QString::fromLatin1(id));
        eventBus().fire(ProfitFloatEvent(profit));
    }
    settle();
    EXPECT_EQ(panel().liveProfits().keys(), QList<OrderId>{OrderId(u"P1"_s)});
    EXPECT_EQ(panel().rowInputs(indexOf("P1")).liveProfit, profit.profitFloat);

    // A reload without P1 forgets its pushed profit.
    positions = {order("P2", "AAPL", 3, "1")};
    eventBus().fire(OrderRefreshEvent());
    settle();
    EXPECT_TRUE(panel().liveProfits().isEmpty());
}

// A position reduced or closed from another face (the trade page, the
// ticket): the panel shows it as the server now has it, without a result
// dialog of its own.
TEST_F(PositionsPanelStateTest, AReduceOrCloseFromAnotherFaceShowsThePositionAsItNowIs)
{
    positions = {order("P1", "EURUSD", 0, "10000"), order("P2", "AAPL", 3, "1")};
    panel();
    const qsizetype dialogCalls = dialog->calls.size();
    // The server's list has to change before the event is fired, because the reload reads it. The
    // event carries just the id and the amount taken off, 1; the new quantity 9999 comes from the
    // list, and a panel that kept its old row would still show 10000.
    positions = {order("P1", "EURUSD", 0, "9999"), order("P2", "AAPL", 3, "1")};
    OrderReducedDTO reduced;
    reduced.orderId = OrderId(u"P1"_s);
    reduced.qty = Decimal::parse(QByteArrayView("1"));
    eventBus().fire(OrderReducedSuccessEvent(reduced));
    settle();
    ASSERT_EQ(shownIds(), (QStringList{u"P1"_s, u"P2"_s}));
    EXPECT_EQ(panel().orderRows().at(indexOf("P1")).qty.value_or(Quantity()).decimal(),
              Decimal::parse(QByteArrayView("9999")));

    // The closed position leaves the server's list first, so the reload finds P2 alone.
    positions = {order("P2", "AAPL", 3, "1")};
    OrderCloseSuccessDTO closed;
    closed.orderId = OrderId(u"P1"_s);
    eventBus().fire(OrderCloseSuccessEvent(closed));
    settle();
    EXPECT_EQ(shownIds(), QStringList{u"P2"_s});
    // The count from before both events is unchanged, so neither of them opened or closed the
    // result dialog.
    EXPECT_EQ(dialog->calls.size(), dialogCalls);
}

TEST_F(PositionsPanelStateTest, AnotherCoinReloadsTheTabAndTheCounts)
{
    panel();
    const qsizetype before = holdingQueries.size();
    // The fixture starts on usdt, so this is a real change. It causes three holding requests, for
    // the tab and for both counts, and the last of them carries 0 as its coin type.
    coin.set(CoinType::usd);
    settle();
    EXPECT_EQ(holdingQueries.size(), before + 3);
    EXPECT_EQ(holdingQueries.last().query.coinType, 0);
}

TEST_F(PositionsPanelStateTest, DisposingEndsSubscriptionsAndDropsLateAnswers)
{
    positions = {order("P1", "EURUSD", 0, "1")};
    panel();
    // Queued once the starting loads are done, so the refresh takes it. Its request is still
    // waiting after settle(), which leaves an answer outstanding when the panel is disposed of.
    listDelays = {100ms};
    eventBus().fire(OrderRefreshEvent());
    settle();
    panel().dispose();
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::forex).isEmpty());
    // The late answer arrives during the 200 ms and a quote for a former row follows. An unchanged
    // count shows that a disposed panel reacts to neither.
    const int before = repaints;
    clock.advanceBy(200ms);
    eventBus().fire(MarketQuoteEvent(quote(0, "EURUSD", "1.2")));
    settle();
    EXPECT_EQ(repaints, before);
    // Disposing also closes the result dialog, and no later call reaches it.
    EXPECT_EQ(dialog->calls.last(), u"close"_s);
}

} // namespace
} // namespace tavrin
