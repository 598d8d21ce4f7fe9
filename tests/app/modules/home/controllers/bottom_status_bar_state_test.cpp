/*
 * Drives BottomStatusBarState with scripted list answers, live quote events and a virtual clock,
 * and checks the quotes it shows, the requests it sends and the tickers it registers. make() wires
 * the state to the fixture's answer queues, counters and registry. Each request takes the front
 * answer of its queue, so a test queues answers in request order before the call that needs them.
 * No real time passes: delayed answers arrive when the test moves the clock. The
 * BottomBarQuoteTest cases need none of this and check only how a row becomes text.
 */
#include "app/modules/home/controllers/bottom_status_bar_state.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/event_bus/event_bus.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <deque>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Builds one list item. A null ticker leaves the field unassigned, while "" assigns an empty one;
// the tests use both as rows to be dropped. The name is the ticker in lower case, so "SPX" and its
// name "spx" can be told apart.
TickerListItemDTO row(const char *ticker, qint64 market, const char *ask, const char *percent = "1")
{
    TickerListItemDTO item;
    if (ticker)
        item.ticker = QString::fromLatin1(ticker);
    // The market is a raw code, which lets a test pass one that stands for no market, such as 9.
    item.market = WireEnum<MarketTypeEnum>(market);
    item.ask = Decimal::parse(QString::fromLatin1(ask));
    item.percent = Decimal::parse(QString::fromLatin1(percent));
    item.name = QString::fromLatin1(ticker ? ticker : "").toLower();
    return item;
}

// A list answer after a delay on the virtual clock; none: a failure.
struct ScriptedAnswer {
    std::chrono::milliseconds delay;
    std::optional<QList<TickerListItemDTO>> rows;
};

class BottomStatusBarStateTest : public ::testing::Test {
protected:
    // The fetch keeps references to the queue and the counter, so both must outlive the state.
    // They do: they are fixture members, and the state is a local of the test body.
    static BottomStatusBarState::ListFetch scripted(std::deque<ScriptedAnswer> &answers, int &calls)
    {
        return [&answers, &calls]() -> QCoro::Task<QList<TickerListItemDTO>> {
            // Counted before the wait, so the counter tells requests sent, not answers received.
            ++calls;
            // Copied because pop_front() destroys the element. After the wait only this copy is
            // used, so a second request can take the next answer meanwhile and finish first.
            const ScriptedAnswer answer = answers.front();
            answers.pop_front();
            co_await Clock::current().delay(answer.delay);
            if (!answer.rows)
                throw StateError(u"no list"_s);
            co_return *answer.rows;
        };
    }

    std::unique_ptr<BottomStatusBarState> make()
    {
        BottomStatusBarState::Services services;
        services.indices = scripted(indexAnswers, indexCalls);
        services.watchlist = scripted(watchlistAnswers, watchlistCalls);
        services.registry = &registry;
        // Counts the calls, so a test can tell one sync for a whole list from one for each ticker.
        services.syncSubscriptions = [this] { ++syncs; };
        // The broker offers forex (0), crypto (2) and stock (3).
        services.allowsMarketId = [](std::optional<int> id) { return id == 0 || id == 2 || id == 3; };
        return std::make_unique<BottomStatusBarState>(std::move(services));
    }

    // Starts the work without waiting for its end, then runs what is due now. An answer with a
    // delay of 0 ms has arrived on return; a longer one still needs advanceBy().
    void run(QCoro::Task<> work)
    {
        startDetached(std::move(work), u"bar test step"_s);
        clock.runPending();
    }

    static QStringList tickers(const QList<BottomBarQuote> &quotes)
    {
        QStringList out;
        for (const BottomBarQuote &quote : quotes)
            out.append(quote.ticker);
        return out;
    }

    // Takes the prices in the order ask, bid, close, and sets no name.
    static MarketQuoteItem event(const char *ticker, qint64 market, const char *ask, const char *bid,
                                 const char *close, const char *percent)
    {
        MarketQuoteItem item;
        item.ticker = QString::fromLatin1(ticker);
        item.marketType = WireEnum<MarketTypeEnum>(market);
        item.ask = Decimal::parse(QString::fromLatin1(ask));
        item.bid = Decimal::parse(QString::fromLatin1(bid));
        item.close = Decimal::parse(QString::fromLatin1(close));
        item.percent = Decimal::parse(QString::fromLatin1(percent));
        return item;
    }

    VirtualClock clock;
    // Makes Clock::current() return the virtual clock while the fixture lives. It is declared
    // after the clock it refers to, so it is destroyed first.
    Clock::Override clockOverride{clock};
    MarketSubscriptionRegistry registry;
    std::deque<ScriptedAnswer> indexAnswers;
    std::deque<ScriptedAnswer> watchlistAnswers;
    int indexCalls = 0;
    int watchlistCalls = 0;
    int syncs = 0;
};

TEST(BottomBarQuoteTest, FormatsPricesAndPercents)
{
    struct PriceCase {
        std::optional<QString> price;
        std::optional<qint64> precision;
        QString text;
    };
    // Precision is the number of decimals: 1.23456 with 3 rounds to 1.235. Without one, two
    // decimals are used; 12 is limited to 8, and -1 counts as 0, so 2.5 becomes 3. A missing
    // price, zero or a negative one shows a dash.
    const PriceCase prices[] = {
        {u"1.23456"_s, 3, u"1.235"_s},     {u"1.5"_s, std::nullopt, u"1.50"_s}, {u"2"_s, 12, u"2.00000000"_s},
        {u"2.5"_s, -1, u"3"_s},            {u"0"_s, 2, u"\u2014"_s},             {u"-1"_s, 2, u"\u2014"_s},
        {std::nullopt, 2, u"\u2014"_s},
    };
    for (const PriceCase &c : prices) {
        const std::optional<Decimal> price = c.price ? std::optional(Decimal::parse(*c.price)) : std::nullopt;
        EXPECT_EQ(BottomBarQuote::formatPrice(price, c.precision), c.text) << c.text.toStdString();
    }
    // A default Decimal is zero, which takes the plus sign; only a missing percent shows the dash.
    EXPECT_EQ(BottomBarQuote::formatPercent(Decimal()), u"+0.00%"_s);
    EXPECT_EQ(BottomBarQuote::formatPercent(Decimal::parse(u"-1.5")), u"-1.50%"_s);
    EXPECT_EQ(BottomBarQuote::formatPercent(std::nullopt), u"\u2014"_s);
}

TEST(BottomBarQuoteTest, RowsTakeTheAskElseTheBid)
{
    // An ask of zero counts as no ask, so the bid of 1.08 is shown, with three decimals as 1.080.
    TickerListItemDTO bidOnly = row("EURUSD", 0, "0", "-1.5");
    bidOnly.bid = Decimal::parse(u"1.08");
    bidOnly.pricePrecision = 3;
    const BottomBarQuote quote = BottomBarQuote::fromDto(bidOnly);
    EXPECT_EQ(quote.price, u"1.080"_s);
    EXPECT_EQ(quote.percent, u"-1.50%"_s);
    EXPECT_FALSE(quote.isUp);
    EXPECT_EQ(quote.market, MarketTypeEnum::forex);
    EXPECT_FALSE(quote.name.has_value());

    // Code 9 gives a quote without a market, and a percent of exactly zero counts as up.
    TickerListItemDTO none = row("X", 9, "0", "0");
    const BottomBarQuote noPrice = BottomBarQuote::fromDto(none);
    EXPECT_EQ(noPrice.price, u"\u2014"_s);
    EXPECT_TRUE(noPrice.isUp);
    EXPECT_FALSE(noPrice.market.has_value());

    // With true as the second argument the quote's market is indices even though the row says 3,
    // and the name is kept; the call without it above leaves the name empty.
    const BottomBarQuote index = BottomBarQuote::fromDto(row("SPX", 3, "5000"), true);
    EXPECT_EQ(index.market, MarketTypeEnum::indices);
    EXPECT_EQ(index.name, u"spx"_s);
}

TEST_F(BottomStatusBarStateTest, IndexListKeepsTheFirstThreeWithTickersAndRegistersThem)
{
    // The row with the empty ticker is skipped before counting to three, so DJI still gets in and
    // HSI is the one left out. Code 6 is not among those allowsMarketId accepts, yet these rows
    // stay: index rows are not dropped by that check.
    indexAnswers.push_back({10ms, QList<TickerListItemDTO>{row("SPX", 6, "5000"), row("", 6, "1"), row("NDX", 6, "18000"),
                                                           row("DJI", 6, "39000"), row("HSI", 6, "17000")}});
    auto state = make();
    state->start();
    EXPECT_TRUE(state->loadingIndices());
    clock.advanceBy(10ms);
    EXPECT_FALSE(state->loadingIndices());
    EXPECT_EQ(tickers(state->indexQuotes()()), (QStringList{u"SPX"_s, u"NDX"_s, u"DJI"_s}));
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::indices), (QStringList{u"SPX"_s, u"NDX"_s, u"DJI"_s}));
    // Three tickers are registered, but the subscriptions are synced once for the whole list.
    EXPECT_EQ(syncs, 1);
    // No choice has been made yet, and the strip already shows the index quotes.
    EXPECT_EQ(state->visibleQuotes().size(), 3);

    // Indices are loaded: another index choice sends nothing.
    run(state->selectMarket(BottomStatusBarState::indices));
    EXPECT_EQ(indexCalls, 1);
    EXPECT_EQ(BottomStatusBarState::choices(),
              (QStringList{BottomStatusBarState::overview, BottomStatusBarState::watchlist, BottomStatusBarState::indices}));

    state->dispose();
    // Disposing the state gives back the tickers it registered.
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::indices).isEmpty());
}

TEST_F(BottomStatusBarStateTest, AFailedIndexLoadKeepsTheListAndTheNextChoiceTriesAgain)
{
    // An answer without rows makes the fetch throw. The state has to take that as a load that
    // never happened, so the second answer is there for the next choice.
    indexAnswers.push_back({0ms, std::nullopt});
    indexAnswers.push_back({0ms, QList<TickerListItemDTO>{row("SPX", 6, "5000")}});
    auto state = make();
    state->start();
    clock.runPending();
    EXPECT_TRUE(state->indexQuotes()().isEmpty());
    // The loading flag must be cleared on failure too, not just after a list has arrived.
    EXPECT_FALSE(state->loadingIndices());
    run(state->selectMarket(BottomStatusBarState::indices));
    EXPECT_EQ(indexCalls, 2);
    EXPECT_EQ(tickers(state->indexQuotes()()), QStringList{u"SPX"_s});
}

TEST_F(BottomStatusBarStateTest, OverlappingIndexLoadsSendOneRequest)
{
    indexAnswers.push_back({10ms, QList<TickerListItemDTO>{row("SPX", 6, "5000")}});
    auto state = make();
    state->start();
    // The request from start() is still waiting out its 10 ms, so this call must send nothing.
    // Just one answer is queued, and a second request would find the queue empty.
    run(state->loadIndices());
    clock.advanceBy(10ms);
    EXPECT_EQ(indexCalls, 1);
}

TEST_F(BottomStatusBarStateTest, WatchlistGroupsTickersByChannelAndDropsMarketsTheBrokerLacks)
{
    // start() loads the indices whatever the test is about, so an answer has to be queued for it,
    // here an empty list.
    indexAnswers.push_back({0ms, QList<TickerListItemDTO>{}});
    // Three of the five rows stay: XAUUSD has code 1, which the broker lacks, and the last row has
    // no ticker. The others keep their order, with BTCUSDT between the two forex pairs.
    watchlistAnswers.push_back({0ms, QList<TickerListItemDTO>{row("EURUSD", 0, "1.1"), row("XAUUSD", 1, "2300"),
                                                              row("BTCUSDT", 2, "60000"), row("GBPUSD", 0, "1.2"),
                                                              row(nullptr, 0, "1")}});
    auto state = make();
    state->start();
    run(state->selectMarket(BottomStatusBarState::watchlist));
    EXPECT_EQ(tickers(state->visibleQuotes()), (QStringList{u"EURUSD"_s, u"BTCUSDT"_s, u"GBPUSD"_s}));
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::forex), (QStringList{u"EURUSD"_s, u"GBPUSD"_s}));
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::crypto), QStringList{u"BTCUSDT"_s});
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::spot).isEmpty());
    // Forex is listed once although two of its tickers are registered.
    EXPECT_EQ(state->watchlistMarkets(), (std::vector<MarketType>{MarketType::forex, MarketType::crypto}));

    // A failure empties the strip and keeps the registrations.
    watchlistAnswers.push_back({0ms, std::nullopt});
    run(state->loadWatchlist());
    EXPECT_TRUE(state->watchlistQuotes()().isEmpty());
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::crypto), QStringList{u"BTCUSDT"_s});

    state->dispose();
    // The registrations that outlived the failed load are given back as well.
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::forex).isEmpty());
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::crypto).isEmpty());
}

TEST_F(BottomStatusBarStateTest, AStaleWatchlistAnswerIsDropped)
{
    indexAnswers.push_back({0ms, QList<TickerListItemDTO>{}});
    // The first load answers late with a favourite removed since.
    watchlistAnswers.push_back({50ms, QList<TickerListItemDTO>{row("EURUSD", 0, "1.1"), row("GBPUSD", 0, "1.2")}});
    watchlistAnswers.push_back({10ms, QList<TickerListItemDTO>{row("EURUSD", 0, "1.1")}});
    auto state = make();
    state->start();
    run(state->selectMarket(BottomStatusBarState::watchlist));
    state->onFavoriteChanged();
    // The second answer comes at 10 ms and sets the list to EURUSD. The first comes at 50 ms, and
    // taking it would bring GBPUSD back into both the strip and the registry.
    clock.advanceBy(60ms);
    EXPECT_EQ(watchlistCalls, 2);
    EXPECT_EQ(tickers(state->watchlistQuotes()()), QStringList{u"EURUSD"_s});
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::forex), QStringList{u"EURUSD"_s});
}

TEST_F(BottomStatusBarStateTest, AFavouriteChangeReloadsOnlyWhileTheWatchlistIsChosen)
{
    indexAnswers.push_back({0ms, QList<TickerListItemDTO>{}});
    auto state = make();
    state->start();
    clock.runPending();
    // The watchlist is not chosen and no answer is queued for it, so this event must not cause a
    // request.
    eventBus().fire(TickerFavoriteChangedEvent(u"EURUSD"_s, MarketType::forex, true));
    clock.runPending();
    EXPECT_EQ(watchlistCalls, 0);

    // The first answer serves the choice of the watchlist, the second the reload that the event
    // sets off.
    watchlistAnswers.push_back({0ms, QList<TickerListItemDTO>{}});
    watchlistAnswers.push_back({0ms, QList<TickerListItemDTO>{row("EURUSD", 0, "1.1")}});
    run(state->selectMarket(BottomStatusBarState::watchlist));
    eventBus().fire(TickerFavoriteChangedEvent(u"EURUSD"_s, MarketType::forex, true));
    clock.runPending();
    EXPECT_EQ(watchlistCalls, 2);
    EXPECT_EQ(tickers(state->watchlistQuotes()()), QStringList{u"EURUSD"_s});
}

TEST_F(BottomStatusBarStateTest, LiveQuotesUpdateTheMatchingItemsOnly)
{
    TickerListItemDTO spx = row("SPX", 6, "5000");
    // SPX gets one decimal, while EURUSD has no precision and falls back to two; the expected
    // prices below depend on this.
    spx.pricePrecision = 1;
    indexAnswers.push_back({0ms, QList<TickerListItemDTO>{spx}});
    watchlistAnswers.push_back({0ms, QList<TickerListItemDTO>{row("EURUSD", 0, "1.1")}});
    auto state = make();
    state->start();
    clock.runPending();
    run(state->selectMarket(BottomStatusBarState::watchlist));

    eventBus().fire(MarketQuoteEvent(event("EURUSD", 0, "1.2345", "1", "1", "-0.5")));
    eventBus().fire(MarketQuoteEvent(event("SPX", 3, "6000", "1", "1", "2"))); // another market code
    // With ask and bid both zero the close is used: 5100.25 with one decimal becomes 5100.3.
    eventBus().fire(MarketQuoteEvent(event("SPX", 6, "0", "0", "5100.25", "2")));
    clock.runPending();
    const BottomBarQuote eur = state->watchlistQuotes()().constFirst();
    EXPECT_EQ(eur.price, u"1.23"_s);
    EXPECT_EQ(eur.percent, u"-0.50%"_s);
    EXPECT_FALSE(eur.isUp);
    const BottomBarQuote index = state->indexQuotes()().constFirst();
    EXPECT_EQ(index.price, u"5100.3"_s);
    EXPECT_EQ(index.percent, u"+2.00%"_s);
    // The event carried no name, so the one from the list must survive the update.
    EXPECT_EQ(index.name, u"spx"_s);
}

} // namespace
} // namespace tavrin
