/*
 * Replays short scripts of instrument picks and order books against a market dashboard selection,
 * then compares the panels it suppresses and the rebuilds it asked for. Picks are direct calls,
 * while books travel over the event bus, as the selection listens there after setUp(). A table of
 * cases holds the scripts, and one parameterised test runs them on a virtual clock.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_dashboard_selection.h"

#include "app/events/market_events.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/event_bus/event_bus.h"

#include <gtest/gtest.h>

#include <variant>

namespace tavrin {
namespace {

const QStringList kHidden{QStringLiteral("market.depth")};

// Builds a book with the given number of levels per side: asks rise from 100 and bids fall from
// 99, so two of each give 100, 101 and 99, 98. Zero on both sides makes an empty book.
MarketQuoteDepth book(qint64 market, const char *ticker, int asks, int bids)
{
    MarketQuoteDepth depth;
    // The raw market code as it comes over the wire. In the cases, code 3 matches a stock
    // selection and code 2 does not.
    depth.marketType = WireEnum<MarketTypeEnum>(market);
    depth.ticker = QString::fromLatin1(ticker);
    for (int i = 0; i < asks; ++i)
        depth.asks.append({Decimal::fromInt64(100 + i), DepthVolume(QStringLiteral("1"))});
    for (int i = 0; i < bids; ++i)
        depth.bids.append({Decimal::fromInt64(99 - i), DepthVolume(QStringLiteral("1"))});
    return depth;
}

struct Select {
    const char *ticker;
    MarketType market;
};

// One step of a selection's life: a pick, or an order book on the bus.
using Step = std::variant<Select, MarketQuoteDepth>;

struct Case {
    const char *name;
    QList<Step> steps;
    // What the workspace leaves out after the last step.
    QStringList suppressed;
    // The rebuilds the steps asked for.
    int rebuilds;
};

class MarketDashboardSelectionTest : public ::testing::TestWithParam<Case> {
protected:
    VirtualClock clock;
    Clock::Override clockOverride{clock};
};

TEST_P(MarketDashboardSelectionTest, DepthSlotFollowsTheSelectedInstrumentsBook)
{
    int rebuilds = 0;
    // The callback writes to a local by reference, so the counter is declared first and outlives
    // the selection.
    MarketDashboardSelection selection([&rebuilds] { ++rebuilds; });
    selection.setUp();
    for (const Step &step : GetParam().steps) {
        if (const auto *select = std::get_if<Select>(&step))
            selection.selectSymbol({select->market, QString::fromLatin1(select->ticker)});
        else
            eventBus().fire(MarketQuoteDepthEvent(std::get<MarketQuoteDepth>(step)));
        // Run after each step, so that work scheduled by one step is done before the next and is
        // not merged with it.
        clock.runPending();
    }
    EXPECT_EQ(selection.suppressedPanelIds(), GetParam().suppressed);
    EXPECT_EQ(rebuilds, GetParam().rebuilds);
}

// Rebuilds follow picks and changes between a book with levels and one without, not changes of the
// suppressed list. AnEmptyBookHidesItAgain counts 1 for the pick, 2 for the first levels, 3 for
// the empty book. The spot case also reaches 3 though its ladder is never suppressed, while a
// second filled book adds nothing. Case names become test names, so they must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarketDashboardSelectionTest,
    ::testing::Values(
        Case{"AtStartNothingIsSelectedAndTheDepthIsHidden", {}, kHidden, 0},
        Case{"AStockWaitsForItsBook", {Select{"AAPL", MarketType::stock}}, kHidden, 1},
        Case{"ABookWithLevelsShowsIt", {Select{"AAPL", MarketType::stock}, book(3, "AAPL", 1, 0)}, {}, 2},
        Case{"BidsAloneCount", {Select{"AAPL", MarketType::stock}, book(3, "AAPL", 0, 2)}, {}, 2},
        Case{"ASecondBookWithLevelsRebuildsNothing",
             {Select{"AAPL", MarketType::stock}, book(3, "AAPL", 2, 2), book(3, "AAPL", 5, 1)},
             {},
             2},
        Case{"AnEmptyBookHidesItAgain",
             {Select{"AAPL", MarketType::stock}, book(3, "AAPL", 2, 2), book(3, "AAPL", 0, 0)},
             kHidden,
             3},
        Case{"SelectingTheSameInstrumentAgainHidesIt",
             {Select{"AAPL", MarketType::stock}, book(3, "AAPL", 2, 2), Select{"AAPL", MarketType::stock}},
             kHidden,
             3},
        Case{"AnotherTickersBookChangesNothing", {Select{"AAPL", MarketType::stock}, book(3, "MSFT", 2, 2)}, kHidden, 1},
        Case{"TheSameTickerInAnotherMarketChangesNothing",
             {Select{"AAPL", MarketType::stock}, book(2, "AAPL", 2, 2)},
             kHidden,
             1},
        Case{"ForexAlwaysShowsTheLadder", {Select{"EURUSD", MarketType::forex}}, {}, 1},
        Case{"SpotShowsTheLadderWhateverBooksCome",
             {Select{"XAUUSD", MarketType::spot}, book(1, "XAUUSD", 2, 2), book(1, "XAUUSD", 0, 0)},
             {},
             3},
        Case{"AMarketSwitchKeepsTheTickerAndHidesTheDepth",
             {Select{"AAPL", MarketType::stock}, book(3, "AAPL", 1, 1), Select{"AAPL", MarketType::crypto}},
             kHidden,
             3},
        Case{"ADepthChannelHasNoMarketCodeAndNeverMatches",
             {Select{"BTCUSDT", MarketType::cryptoDepth}, book(2, "BTCUSDT", 2, 2)},
             kHidden,
             1}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
