/*
 * Drives MarketNavigationState against scripted services on a virtual clock, so debounce, latency
 * and late answers are checked to the millisecond without real waiting. The fixture's lambdas
 * record each request and answer from its members, and make() wires them to a state whose
 * selection callbacks write back into the fixture. A test typically fills the menu and the
 * answers, calls the state, advances the clock and reads the body, the notice or the rows. Answers
 * and failure flags are read when a request starts, so they must be set before the advance that
 * sends it.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_navigation_state.h"

#include "app/events/market_events.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/reactive/observable.h"

#include <gtest/gtest.h>

#include <QHash>

#include <stdexcept>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using Body = MarketNavigationState::Body;

// A null ticker leaves the optional unset, which is a different case from a blank one:
// row(nullptr, 3) has no ticker, row("", 2) has an empty string. The market is the wire number;
// the tests rely on 3 for stock, 2 for crypto and 0 for forex, and use 42 as a code that matches
// no market.
TickerListItemDTO row(const char *ticker, std::optional<qint64> market, const char *name = nullptr)
{
    TickerListItemDTO dto;
    if (ticker)
        dto.ticker = QString::fromLatin1(ticker);
    dto.market = wireEnumOf<MarketTypeEnum>(market);
    if (name)
        dto.name = QString::fromLatin1(name);
    return dto;
}

QStringList tickers(const QList<TickerListItemDTO> &rows)
{
    QStringList out;
    for (const TickerListItemDTO &item : rows)
        out.append(item.ticker.value_or(QStringLiteral("<none>")));
    return out;
}

// The server answers each search after the latency its query was given.
class MarketNavigationStateTest : public ::testing::Test {
protected:
    MarketNavigationServices services()
    {
        MarketNavigationServices s;
        // The query is recorded as the state sends it, so the tests see it after trimming, and a
        // search that is never sent leaves no entry.
        s.search = [this](SearchKeywordDTO keyword) -> QCoro::Task<QList<TickerListItemDTO>> {
            const QString query = keyword.keyword.value_or(QString());
            searches.append(query);
            pageSizes.append(keyword.pageSize);
            // 50 ms unless a test gives the query its own latency. With the 280 ms debounce a
            // search is therefore complete 330 ms after the last keystroke, which is the step
            // several tests advance by.
            const auto latency = latencies.value(query, 50ms);
            // Flag and answer are copied before the wait, so a test can change them for the next
            // request without altering the one in flight. After the wait this coroutine reads
            // nothing but its own locals; a coroutine lambda does not keep its captures alive, and
            // the state may be gone by then.
            const bool fail = failSearch;
            const QList<TickerListItemDTO> answer = results.value(query);
            co_await Clock::current().delay(latency);
            if (fail)
                throw std::runtime_error("HTTP 500");
            co_return answer;
        };
        s.favoriteList = [this](TickerFavoriteQueryDTO query) -> QCoro::Task<QList<TickerListItemDTO>> {
            favoriteQueries.append(wireOf(query.marketType));
            const QList<TickerListItemDTO> answer = favorites;
            const bool fail = failFavorites;
            co_await Clock::current().delay(50ms);
            if (fail)
                throw std::runtime_error("HTTP 500");
            co_return answer;
        };
        s.unfavorite = [this](TickerDTO ticker) -> QCoro::Task<bool> {
            removals.append(ticker);
            const bool answer = unfavoriteAnswer;
            co_await Clock::current().delay(50ms);
            // The row leaves the list after the wait but before the task returns, so a reload
            // started by the success already gets the shorter list. A refusal leaves the list as
            // it was.
            if (answer)
                favorites.removeIf([&](const TickerListItemDTO &item) { return item.ticker == ticker.ticker; });
            co_return answer;
        };
        // No value means the menu has not arrived, while an empty list means the broker offers no
        // market. The state shows a spinner for the first and a notice for the second.
        s.marketMenu = [this]() -> std::optional<QStringList> {
            if (!menuLoaded)
                return std::nullopt;
            return menu.value();
        };
        // The new value is not passed on: the watcher learns that the menu changed and has to read
        // it again through marketMenu.
        s.watchMarketMenu = [this](std::function<void()> changed) {
            return menu.subscribe([changed](const QStringList &) { changed(); });
        };
        return s;
    }

    // The inputs go in before setUp(), so the start already knows the current market and has its
    // callbacks. The callbacks capture the fixture, which outlives the state because each test
    // holds the state in a local variable.
    std::shared_ptr<MarketNavigationState> make(MarketType current = MarketType::stock)
    {
        auto state = std::make_shared<MarketNavigationState>(services(), [] {});
        MarketNavigationInputs inputs;
        inputs.marketType = current;
        inputs.onSelectMarket = [this](MarketType market) { chosenMarkets.append(market); };
        inputs.onSelectSymbol = [this](const InstrumentKey &instrument) {
            chosenSymbols.append({instrument.ticker, instrument.market});
        };
        state->setInputs(std::move(inputs));
        state->setUp();
        return state;
    }

    void loadMenu(QStringList keys)
    {
        // The flag is raised before the value is set, because setting it notifies the watchers,
        // and one that rereads the menu at that moment must not be told it is still missing.
        menuLoaded = true;
        menu.set(std::move(keys));
    }

    // The clock is declared before the override that refers to it, so it is built first and
    // destroyed last.
    VirtualClock clock;
    Clock::Override clockOverride{clock};
    Observable<QStringList> menu;
    bool menuLoaded = false;
    QHash<QString, QList<TickerListItemDTO>> results;
    QHash<QString, std::chrono::milliseconds> latencies;
    bool failSearch = false;
    bool failFavorites = false;
    bool unfavoriteAnswer = true;
    QList<TickerListItemDTO> favorites;
    QStringList searches;
    QList<qint64> pageSizes;
    QList<std::optional<qint64>> favoriteQueries;
    QList<TickerDTO> removals;
    QList<MarketType> chosenMarkets;
    QList<std::pair<QString, MarketType>> chosenSymbols;
};

// "AA" is typed at 0 ms and "AAP" at 279 ms. Nothing has been sent at 558 ms, the one request
// leaves at 559 ms (279 + 280), and its answer is there at 609 ms.
TEST_F(MarketNavigationStateTest, TypingWithinTheDebounceSendsOneSearchForTheLastQuery)
{
    loadMenu({QStringLiteral("stock")});
    results.insert(QStringLiteral("AAP"), {row("AAPL", 3)});
    auto state = make();
    state->search(QStringLiteral("AA"));
    clock.advanceBy(279ms);
    state->search(QStringLiteral(" AAP "));
    // The query is trimmed at once, before the debounce has run out.
    EXPECT_EQ(state->query(), QStringLiteral("AAP"));
    clock.advanceBy(279ms);
    EXPECT_TRUE(searches.isEmpty()) << "each keystroke restarts the 280 ms wait";
    clock.advanceBy(1ms);
    EXPECT_EQ(searches, QStringList{QStringLiteral("AAP")});
    EXPECT_EQ(pageSizes, QList<qint64>{30});
    EXPECT_EQ(state->body(), Body::searchSpinner);
    clock.advanceBy(50ms);
    EXPECT_EQ(state->body(), Body::searchResults);
    EXPECT_EQ(tickers(state->shownRows()), QStringList{QStringLiteral("AAPL")});
}

// "AA" leaves at 280 ms and answers at 780 ms; "AAP" leaves at 560 ms and answers at 860 ms. The
// checks fall at 580 ms with both running, at 780 ms when the outdated answer lands, and at 860 ms
// when the current one does.
TEST_F(MarketNavigationStateTest, AnOutdatedAnswerIsDroppedAndKeepsTheCurrentSpinner)
{
    loadMenu({QStringLiteral("stock")});
    results.insert(QStringLiteral("AA"), {row("AAL", 3)});
    results.insert(QStringLiteral("AAP"), {row("AAPL", 3)});
    latencies.insert(QStringLiteral("AA"), 500ms);
    latencies.insert(QStringLiteral("AAP"), 300ms);
    auto state = make();
    state->search(QStringLiteral("AA"));
    clock.advanceBy(280ms);
    state->search(QStringLiteral("AAP"));
    clock.advanceBy(280ms);
    ASSERT_EQ(searches, (QStringList{QStringLiteral("AA"), QStringLiteral("AAP")}));
    clock.advanceBy(20ms);
    EXPECT_EQ(state->body(), Body::searchSpinner);
    clock.advanceBy(200ms); // the first query's answer arrives now
    EXPECT_TRUE(state->searching()) << "the old answer does not end the current search";
    EXPECT_TRUE(state->searchResults().isEmpty());
    clock.advanceBy(80ms);
    EXPECT_FALSE(state->searching());
    EXPECT_EQ(tickers(state->searchResults()), QStringList{QStringLiteral("AAPL")});
}

// The first search is needed so that there are results to clear; without them an empty list at the
// end would prove nothing. The full second of waiting covers the debounce, so a request for the
// blanks would have shown up in searches.
TEST_F(MarketNavigationStateTest, SpacesOnlyCountAsEmptyAndSendNothing)
{
    loadMenu({QStringLiteral("stock")});
    results.insert(QStringLiteral("A"), {row("AAPL", 3)});
    auto state = make();
    state->search(QStringLiteral("A"));
    clock.advanceBy(330ms);
    ASSERT_EQ(state->body(), Body::searchResults);
    state->search(QStringLiteral("   "));
    clock.advanceBy(1s);
    EXPECT_EQ(searches, QStringList{QStringLiteral("A")});
    EXPECT_TRUE(state->query().isEmpty());
    EXPECT_TRUE(state->searchResults().isEmpty());
    EXPECT_EQ(state->body(), Body::markets) << "clearing the query shows the state underneath";
}

TEST_F(MarketNavigationStateTest, SearchFailureAndEmptyAnswerShowTheirNotices)
{
    loadMenu({QStringLiteral("stock")});
    auto state = make();
    // The stub reads the flag when the request leaves at 280 ms, so it may be set at any time
    // before that.
    failSearch = true;
    state->search(QStringLiteral("ZZ"));
    clock.advanceBy(330ms);
    EXPECT_EQ(state->body(), Body::searchError);
    EXPECT_EQ(state->notice(), QStringLiteral("搜索暂不可用"));
    failSearch = false;
    // "ZZZ" has no entry in results, so the stub answers with an empty list. That is a success,
    // and it gets a different notice from the failure above.
    state->search(QStringLiteral("ZZZ"));
    EXPECT_FALSE(state->searchError()) << "a new query clears the error";
    clock.advanceBy(330ms);
    EXPECT_EQ(state->notice(), QStringLiteral("没有匹配的证券"));
}

TEST_F(MarketNavigationStateTest, BrokerMenuFiltersMarketsAndRowsWithoutAnotherRequest)
{
    // Each row probes one rule: three known markets, a row without a ticker, an unknown market
    // code and a row without a market. The last two are dropped from favorites(); the row without
    // a ticker stays there and is left out by shownRows().
    favorites = {row("AAPL", 3), row("BTCUSDT", 2), row("EURUSD", 0), row(nullptr, 3), row("ODD", 42),
                 row("NOMARKET", std::nullopt)};
    results.insert(QStringLiteral("U"), {row("EURUSD", 0), row("BTCUSDT", 2), row("ODD", 42)});
    auto state = make();
    EXPECT_EQ(state->body(), Body::marketsSpinner) << "no menu yet";
    // "Stock " has a capital and a trailing space and still counts as stock, so the keys are
    // normalised before they are matched.
    loadMenu({QStringLiteral("crypto"), QStringLiteral("Stock "), QStringLiteral("forex"), QStringLiteral("bonds")});
    QList<MarketType> markets;
    for (const MarketNavigationEntry &entry : state->markets())
        markets.append(entry.market);
    EXPECT_EQ(markets, (QList<MarketType>{MarketType::stock, MarketType::forex, MarketType::crypto}))
        << "fixed order, unknown names ignored";

    state->openFavorites();
    clock.advanceBy(50ms);
    EXPECT_EQ(favoriteQueries, QList<std::optional<qint64>>{std::nullopt}) << "favourites of every market";
    EXPECT_EQ(tickers(state->favorites()),
              (QStringList{QStringLiteral("AAPL"), QStringLiteral("BTCUSDT"), QStringLiteral("EURUSD"),
                           QStringLiteral("<none>")}));
    EXPECT_EQ(tickers(state->shownRows()),
              (QStringList{QStringLiteral("AAPL"), QStringLiteral("BTCUSDT"), QStringLiteral("EURUSD")}))
        << "a row without a ticker is not drawn";
    state->search(QStringLiteral("U"));
    clock.advanceBy(330ms);
    EXPECT_EQ(tickers(state->searchResults()), (QStringList{QStringLiteral("EURUSD"), QStringLiteral("BTCUSDT")}));

    // The answers already held are filtered again when the menu shrinks, so both lists lose EURUSD
    // while the request counts below stay at one.
    menu.set({QStringLiteral("crypto")});
    EXPECT_EQ(tickers(state->searchResults()), QStringList{QStringLiteral("BTCUSDT")});
    EXPECT_EQ(tickers(state->favorites()), QStringList{QStringLiteral("BTCUSDT")});
    EXPECT_EQ(searches.size(), 1);
    EXPECT_EQ(favoriteQueries.size(), 1);
}

// The menu names fund first, yet crypto is chosen, so the fallback does not follow the order of
// the menu's keys.
TEST_F(MarketNavigationStateTest, AMarketTheBrokerLacksFallsBackToTheFirstAllowedAfterTheFrame)
{
    loadMenu({QStringLiteral("fund"), QStringLiteral("crypto")});
    auto state = make(MarketType::stock);
    EXPECT_TRUE(chosenMarkets.isEmpty()) << "not inside the build";
    // The choice is put off until the clock runs its pending work, so the owner's callback is not
    // entered from within setUp().
    clock.runPending();
    EXPECT_EQ(chosenMarkets, QList<MarketType>{MarketType::crypto});

    chosenMarkets.clear();
    // menuLoaded stays true here, so this is a loaded menu without markets and gives the empty
    // notice, not the spinner.
    menu.set({});
    clock.runPending();
    EXPECT_EQ(state->body(), Body::marketsEmpty);
    EXPECT_EQ(state->notice(), QStringLiteral("暂无可用市场"));
    EXPECT_TRUE(chosenMarkets.isEmpty()) << "nothing to choose from";
}

// Of the four rows the first alone gets through; the others fail on an empty ticker, an unknown
// market code and a missing market. A refused row makes no callback at all.
TEST_F(MarketNavigationStateTest, RowsSelectOnlyWithATickerAndAKnownMarket)
{
    loadMenu({QStringLiteral("crypto")});
    auto state = make();
    state->chooseRow(row("BTCUSDT", 2));
    state->chooseRow(row("", 2));
    state->chooseRow(row("BTCUSDT", 42));
    state->chooseRow(row("BTCUSDT", std::nullopt));
    ASSERT_EQ(chosenSymbols.size(), 1);
    EXPECT_EQ(chosenSymbols.first(), std::make_pair(QStringLiteral("BTCUSDT"), MarketType::crypto));
    EXPECT_EQ(channelOf(WireEnum<MarketTypeEnum>(6)), MarketType::indices) << "the base channel wins";
}

// The list is requested at 0 ms and shown at 50 ms. The removal started then succeeds at 100 ms
// and fires the event, the event starts a second request, and the shorter list arrives at 150 ms.
TEST_F(MarketNavigationStateTest, ARemovedFavouriteGoesThroughTheEventWhileTheListIsOpen)
{
    loadMenu({QStringLiteral("crypto"), QStringLiteral("stock")});
    favorites = {row("BTCUSDT", 2), row("AAPL", 3)};
    auto state = make();
    // Declared before the listener that writes to it, so it is destroyed after the listener.
    QList<std::pair<QString, bool>> heard;
    const Subscription listener = eventBus().subscribe<TickerFavoriteChangedEvent>(
        [&heard](const TickerFavoriteChangedEvent &event) { heard.append({event.ticker, event.isFavorite}); });
    state->openFavorites();
    clock.advanceBy(50ms);
    state->removeFavorite(state->favorites().first());
    clock.advanceBy(50ms);
    ASSERT_EQ(removals.size(), 1);
    EXPECT_EQ(removals.first().market, 2);
    EXPECT_EQ(heard, (QList<std::pair<QString, bool>>{{QStringLiteral("BTCUSDT"), false}}));
    clock.advanceBy(50ms);
    EXPECT_EQ(tickers(state->favorites()), QStringList{QStringLiteral("AAPL")}) << "reloaded on the event";

    // The stub copies this answer when the removal starts, so it has to change before the call. A
    // refusal fires no event, and without an event there is no reload: the query count stays at
    // the two made so far.
    unfavoriteAnswer = false;
    state->removeFavorite(state->favorites().first());
    clock.advanceBy(200ms);
    EXPECT_EQ(heard.size(), 1) << "a refusal changes nothing";
    EXPECT_EQ(favoriteQueries.size(), 2);

    state->closeFavorites();
    eventBus().fire(TickerFavoriteChangedEvent(QStringLiteral("AAPL"), MarketType::stock, false));
    clock.advanceBy(100ms);
    EXPECT_EQ(favoriteQueries.size(), 2) << "changes elsewhere reload only an open list";
}

TEST_F(MarketNavigationStateTest, FailedFavouritesShowTheEmptyNotice)
{
    loadMenu({QStringLiteral("stock")});
    // The list holds a row on purpose: the empty notice can then come from the failure alone, not
    // from an empty answer.
    favorites = {row("AAPL", 3)};
    failFavorites = true;
    auto state = make();
    state->openFavorites();
    EXPECT_EQ(state->body(), Body::favoritesSpinner);
    clock.advanceBy(50ms);
    EXPECT_EQ(state->body(), Body::favoritesEmpty);
    EXPECT_EQ(state->notice(), QStringLiteral("暂无自选证券"));
}

// The favourites are answered at 50 ms, so at 280 ms the search is the request still running.
// Dropping the one strong reference must destroy the state at once, which shows that the coroutine
// does not own it.
TEST_F(MarketNavigationStateTest, AnAnswerAfterTheStateWentTouchesNothing)
{
    loadMenu({QStringLiteral("stock")});
    results.insert(QStringLiteral("A"), {row("AAPL", 3)});
    auto state = make();
    state->search(QStringLiteral("A"));
    state->openFavorites();
    clock.advanceBy(280ms);
    ASSERT_EQ(searches.size(), 1);
    const std::weak_ptr<MarketNavigationState> gone = state;
    state.reset();
    EXPECT_TRUE(gone.expired()) << "a running request keeps no panel alive";
    // Lets the search answer at 330 ms with its state already destroyed; the test passes if
    // resuming the coroutine does not reach into the dead object.
    clock.advanceBy(1s);
}

} // namespace
} // namespace tavrin

namespace tavrin {
namespace {

// The labels are static, so no fixture is needed. The Chinese label doubles as the lookup key for
// the English text, and a changed label without a matching entry fails the second check.
TEST(MarketNavigationLabelTest, EveryMarketReadsAsItsNameInTheListOfMarkets)
{
    struct Case {
        MarketType market;
        QString label;
        QString english;
    };
    const QList<Case> cases{
        {MarketType::stock, QStringLiteral("股票"), QStringLiteral("Stocks")},
        {MarketType::spot, QStringLiteral("商品"), QStringLiteral("Commodities")},
        {MarketType::fund, QStringLiteral("基金"), QStringLiteral("Funds")},
        {MarketType::forex, QStringLiteral("外汇"), QStringLiteral("Forex")},
        {MarketType::crypto, QStringLiteral("电子货币"), QStringLiteral("Crypto")},
        // A channel the list does not name keeps its wire key.
        {MarketType::stockDepth, enumEntry(MarketType::stockDepth).value.toString(),
         enumEntry(MarketType::stockDepth).value.toString()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MarketNavigationState::labelOf(c.market), c.label) << c.english.toStdString();
        EXPECT_EQ(desktopTextForLanguage(MarketNavigationState::labelOf(c.market), QStringLiteral("en")), c.english);
    }
    // Ties the two sources together: an entry shown in the list must carry the same text that
    // labelOf gives for its market.
    for (const MarketNavigationEntry &entry : MarketNavigationState::allMarkets())
        EXPECT_EQ(MarketNavigationState::labelOf(entry.market), entry.label);
}

} // namespace
} // namespace tavrin
