/*
 * Plays short scripts of select, add, remove and tab steps on OmsChartSelection and compares the
 * tabs, the active index and the resulting symbol. Steps are stored as functions in a table and
 * run later, in order, on a new selection for each row. Further tests check which panels a market
 * hides and that listeners are told about real changes alone. The market outlives the tabs,
 * because the hidden panels still depend on it when no tab is open.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/oms_chart_selection.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

InstrumentKey stock(const char *ticker) { return {MarketType::stock, QString::fromLatin1(ticker)}; }
InstrumentKey forex(const char *ticker) { return {MarketType::forex, QString::fromLatin1(ticker)}; }
InstrumentKey crypto(const char *ticker) { return {MarketType::crypto, QString::fromLatin1(ticker)}; }

using Step = std::function<void(OmsChartSelection &)>;

// The step helpers capture their argument by value, since the steps run after the call that made
// them has returned.
Step select(InstrumentKey i) { return [i](OmsChartSelection &s) { s.selectInstrument(i); }; }
Step add(InstrumentKey i) { return [i](OmsChartSelection &s) { s.addChartInstrument(i); }; }
Step remove(int index) { return [index](OmsChartSelection &s) { s.removeChartInstrument(index); }; }
Step tab(int index) { return [index](OmsChartSelection &s) { s.selectChartTab(index); }; }

// symbolMarket is compared even where symbol is nullopt: without tabs the selection still has a
// market, either the initial stock or that of the last tab removed.
struct SelectionCase {
    const char *name;
    QList<Step> steps;
    QList<InstrumentKey> entries;
    int active;
    std::optional<QString> symbol;
    MarketType symbolMarket;
};

TEST(OmsChartSelectionTest, SelectionRules)
{
    const InstrumentKey a = stock("AAPL"), b = forex("EURUSD"), c = crypto("BTCUSDT"), d = stock("TSLA"),
                          e = stock("NVDA"), blocked = {MarketType::etf, QStringLiteral("SPY")};
    // Four tabs are the limit. With a, b, c, d open, d at index 3 is active, so selecting e puts
    // it in place of d, while adding e changes nothing. Removing index 0 while c is active at 2
    // moves the index to 1, still on c. Removing c itself at the end also gives 1, but now that is
    // b.
    const SelectionCase cases[] = {
        {"nothing selected", {}, {}, 0, std::nullopt, MarketType::stock},
        {"the first selection makes the first tab", {select(b)}, {b}, 0, QStringLiteral("EURUSD"), MarketType::forex},
        {"a selection replaces the active tab", {add(a), add(b), tab(0), select(c)}, {c, b}, 0,
         QStringLiteral("BTCUSDT"), MarketType::crypto},
        {"a charted selection only activates", {add(a), add(b), select(a)}, {a, b}, 0, QStringLiteral("AAPL"),
         MarketType::stock},
        {"a fifth selection replaces the active tab", {add(a), add(b), add(c), add(d), select(e)}, {a, b, c, e}, 3,
         QStringLiteral("NVDA"), MarketType::stock},
        {"a fifth addition does nothing", {add(a), add(b), add(c), add(d), tab(1), add(e)}, {a, b, c, d}, 1,
         QStringLiteral("EURUSD"), MarketType::forex},
        {"adding a charted instrument activates it", {add(a), add(b), add(a)}, {a, b}, 0, QStringLiteral("AAPL"),
         MarketType::stock},
        {"removing the last tab keeps its market", {add(b), remove(0)}, {}, 0, std::nullopt, MarketType::forex},
        {"removing before the active keeps the instrument", {add(a), add(b), add(c), remove(0)}, {b, c}, 1,
         QStringLiteral("BTCUSDT"), MarketType::crypto},
        {"removing the active last tab moves left", {add(a), add(b), add(c), remove(2)}, {a, b}, 1,
         QStringLiteral("EURUSD"), MarketType::forex},
        {"removing after the active keeps it", {add(a), add(b), add(c), tab(0), remove(2)}, {a, b}, 0,
         QStringLiteral("AAPL"), MarketType::stock},
        {"removing outside the list does nothing", {add(b), remove(1), remove(-1)}, {b}, 0, QStringLiteral("EURUSD"),
         MarketType::forex},
        {"a market the broker does not offer is ignored", {add(b), select(blocked), add(blocked)}, {b}, 0,
         QStringLiteral("EURUSD"), MarketType::forex},
    };
    for (const SelectionCase &c : cases) {
        // A new selection for each case keeps tabs from leaking into the next one. The predicate
        // stands for the broker's offer and refuses etf, the market of the blocked instrument.
        OmsChartSelection selection([](MarketType type) { return type != MarketType::etf; });
        for (const Step &step : c.steps)
            step(selection);
        // The first call returns the observable, the second reads its current value.
        const OmsChartSelectionValue &value = selection.value()();
        EXPECT_EQ(value.chartEntries, c.entries) << c.name;
        EXPECT_EQ(value.activeChart, c.active) << c.name;
        EXPECT_EQ(value.symbol(), c.symbol) << c.name;
        EXPECT_EQ(value.symbolMarketType(), c.symbolMarket) << c.name;
    }
}

TEST(OmsChartSelectionTest, BookAndTradesShowForForexSpotAndCryptoWithDepth)
{
    // The ids are compared as a list, so their order counts as well.
    const QStringList hidden{QStringLiteral("book"), QStringLiteral("trades")};
    struct Case {
        MarketType market;
        bool cryptoHasDepth;
        QStringList hidden;
    };
    // The depth flag decides for crypto alone. Stock and indices hide both panels even with the
    // flag set, while forex and spot show them without it.
    const Case cases[] = {
        {MarketType::stock, true, hidden},   {MarketType::forex, false, {}}, {MarketType::spot, false, {}},
        {MarketType::crypto, true, {}},      {MarketType::crypto, false, hidden},
        {MarketType::indices, true, hidden},
    };
    for (const Case &c : cases) {
        OmsChartSelectionValue value;
        // A single entry at the default active index, so its market is the one that counts.
        value.chartEntries = {{c.market, QStringLiteral("X")}};
        EXPECT_EQ(OmsChartSelection::hiddenPanelIds(value, c.cryptoHasDepth), c.hidden)
            << enumEntry(c.market).value.toString().toStdString() << " depth " << c.cryptoHasDepth;
    }
    OmsChartSelectionValue empty;
    empty.lastMarketType = MarketType::forex;
    EXPECT_TRUE(OmsChartSelection::hiddenPanelIds(empty, false).isEmpty()) << "the last market counts without tabs";
}

TEST(OmsChartSelectionTest, ListenersHearEachChangeOnly)
{
    OmsChartSelection selection([](MarketType) { return true; });
    int heard = 0;
    // Three calls but one change: the second addition finds AAPL already active, and index 5 is
    // outside the list. A count of 1 also shows that subscribing does not call the listener by
    // itself.
    const Subscription subscription = selection.value().subscribe([&heard](const OmsChartSelectionValue &) { ++heard; });
    selection.addChartInstrument(stock("AAPL"));
    selection.addChartInstrument(stock("AAPL"));
    selection.removeChartInstrument(5);
    EXPECT_EQ(heard, 1);
}

} // namespace
} // namespace tavrin
