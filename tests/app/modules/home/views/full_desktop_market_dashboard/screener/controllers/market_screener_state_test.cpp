/*
 * Tests the screener's state object on its own, with lambdas in place of the server and a virtual
 * clock in place of real time. The lambdas built by services() answer from the fixture's fields
 * and log page requests and star changes as soon as they are made, while the answers come 50 ms of
 * virtual time later. A test can therefore act, look at the state while a request is open, advance
 * by kLatency and look again. The callbacks wired up in make() count repaints and record
 * selections.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/screener/controllers/market_screener_state.h"

#include "app/data/model/market/market_quote_item.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/event_bus/event_bus.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// Advancing the clock by exactly this much completes the requests that are open, without any real
// waiting.
constexpr auto kLatency = 50ms;

// A null ticker leaves the field unset, whereas "" sets an empty one; the tests need both. The
// market is a raw number so that it can be left out or be one the program does not know, such as
// 99.
TickerListItemDTO item(const char *ticker, std::optional<qint64> market = 3, const char *ask = "1")
{
    TickerListItemDTO dto;
    if (ticker)
        dto.ticker = QString::fromLatin1(ticker);
    dto.market = wireEnumOf<MarketTypeEnum>(market);
    dto.ask = Decimal::parse(QByteArrayView(ask));
    return dto;
}

// Prices are given as text and parsed, so they are exact decimals and not rounded binary
// fractions.
MarketQuoteItem quoteOf(const char *ticker, qint64 market, const char *ask, const char *bid)
{
    MarketQuoteItem quote;
    quote.ticker = QString::fromLatin1(ticker);
    quote.marketType = WireEnum<MarketTypeEnum>(market);
    quote.ask = Decimal::parse(QByteArrayView(ask));
    quote.bid = Decimal::parse(QByteArrayView(bid));
    return quote;
}

// Pages and favourites answer after a latency on the virtual clock.
class MarketScreenerStateTest : public ::testing::Test {
protected:
    MarketWatchlistServices services()
    {
        MarketWatchlistServices s;
        s.tickerList = [this](PageQuery<TickerListQueryDTO> query) -> QCoro::Task<PageResultTotal<TickerListItemDTO>> {
            pageQueries.append({query.page, wireOf(query.query.marketType).value_or(-1)});
            // Failure and content are fixed when the request is made, before the delay. A test may
            // thus change them while the request is open and affect just later ones. The total is
            // different: it is read when the answer is sent.
            const bool fail = failPages;
            const QList<TickerListItemDTO> answer = pages.value(query.page);
            co_await Clock::current().delay(kLatency);
            if (fail)
                throw std::runtime_error("HTTP 500");
            co_return PageResultTotal<TickerListItemDTO>{total, answer};
        };
        // Whether it fails is decided when asked, but the list itself is read after the delay.
        s.favoriteList = [this](TickerFavoriteQueryDTO) -> QCoro::Task<QList<TickerListItemDTO>> {
            const bool fail = failFavorites;
            co_await Clock::current().delay(kLatency);
            if (fail)
                throw std::runtime_error("HTTP 500");
            co_return favorites;
        };
        // Logs the change with its sign at once, but reads `accept` after the delay. It fires no
        // event itself, so a star that changes in a test was changed by the state's own handling
        // of the answer.
        s.favorite = [this](TickerDTO ticker) -> QCoro::Task<bool> {
            toggles.append(u'+' + ticker.ticker.value_or(QString()));
            co_await Clock::current().delay(kLatency);
            co_return accept;
        };
        s.unfavorite = [this](TickerDTO ticker) -> QCoro::Task<bool> {
            toggles.append(u'-' + ticker.ticker.value_or(QString()));
            co_await Clock::current().delay(kLatency);
            co_return accept;
        };
        // A registry belonging to this fixture instead of the shared instance, so registrations
        // cannot carry over between tests.
        s.registry = &registry;
        s.syncSubscriptions = [this] { ++syncs; };
        s.marketMenu = [this]() -> std::optional<QStringList> { return menu; };
        return s;
    }

    // The selection is set before setUp(), so the configured market and symbol are known when the
    // first request is made. The callbacks refer to the fixture, so the state must not outlive it.
    std::shared_ptr<MarketScreenerState> make(QString symbol = {}, MarketType market = MarketType::stock)
    {
        auto state = std::make_shared<MarketScreenerState>(services(), [this] { ++repaints; });
        state->setSelection({market, std::move(symbol)}, [this](const InstrumentKey &instrument) {
            selected.append({instrument.ticker, instrument.market});
        });
        state->setUp();
        return state;
    }

    QStringList tickers(const QList<MarketLiveQuote> &quotes) const
    {
        QStringList out;
        for (const MarketLiveQuote &quote : quotes)
            out.append(quote.ticker);
        return out;
    }

    // Lets the bus deliver what was fired.
    void deliver() { QCoreApplication::processEvents(); }

    VirtualClock clock;
    // Declared after the clock and so destroyed before it, which means the override does not
    // outlast the clock it points to.
    Clock::Override clockOverride{clock};
    MarketSubscriptionRegistry registry;
    std::optional<QStringList> menu = QStringList{QStringLiteral("forex"), QStringLiteral("crypto"),
                                                  QStringLiteral("stock")};
    QHash<qint64, QList<TickerListItemDTO>> pages;
    // The total the server claims. It is independent of what `pages` holds, so a test can let the
    // two disagree.
    qint64 total = 0;
    bool failPages = false;
    bool failFavorites = false;
    bool accept = true;
    QList<TickerListItemDTO> favorites;
    // Page number and market number of each request in order, with -1 for a request that names no
    // market.
    QList<std::pair<qint64, qint64>> pageQueries;
    QStringList toggles;
    QList<std::pair<QString, MarketType>> selected;
    int syncs = 0;
    int repaints = 0;
};

TEST_F(MarketScreenerStateTest, SetUpPicksTheConfiguredMarketElseTheFirstTheBrokerOffersInItsOwnOrder)
{
    struct Case {
        std::optional<QStringList> menu;
        MarketType configured;
        MarketType expected;
        bool requests;
    };
    // In the second case stock is not on the menu, and forex wins over crypto although the menu
    // lists crypto first. In the third, indices comes before etf for the same reason. With no menu
    // at all the market is stock and nothing is requested.
    const QList<Case> cases{
        {QStringList{QStringLiteral("crypto"), QStringLiteral("stock")}, MarketType::crypto, MarketType::crypto, true},
        // The access list keeps stock, forex, spot, crypto ... whatever the menu's order.
        {QStringList{QStringLiteral("crypto"), QStringLiteral("forex")}, MarketType::stock, MarketType::forex, true},
        {QStringList{QStringLiteral("etf"), QStringLiteral("indices")}, MarketType::spot, MarketType::indices, true},
        {std::nullopt, MarketType::crypto, MarketType::stock, false},
    };
    for (const Case &c : cases) {
        menu = c.menu;
        pageQueries.clear();
        auto state = make({}, c.configured);
        EXPECT_EQ(state->market(), c.expected) << int(c.configured);
        EXPECT_EQ(!pageQueries.isEmpty(), c.requests) << "a market the broker does not allow asks nothing";
        // Lets this case's requests finish while its state still exists, so the next case starts
        // with none open.
        clock.advanceBy(kLatency);
    }
}

TEST_F(MarketScreenerStateTest, TheFirstPageKeepsOnlyThisMarketsTickersAndSelectsTheFirstKeptRow)
{
    total = 5;
    // Of the seven items, two tickers remain. MSFT names no market and is kept, while the second
    // AAPL updates the first one's row, so its ask becomes 9 but its place stays ahead of MSFT.
    pages[1] = {item(nullptr), item("CRYPTO1", 2), item("ODD", 99), item("AAPL"), item("MSFT", std::nullopt),
                item("AAPL", 3, "9"), item("")};
    auto state = make();
    // The clock has not moved since setUp(), so the request is still open here.
    EXPECT_TRUE(state->loading());
    clock.advanceBy(kLatency);
    EXPECT_EQ(pageQueries, (QList<std::pair<qint64, qint64>>{{1, 3}}));
    EXPECT_EQ(tickers(state->quotes()), (QStringList{QStringLiteral("AAPL"), QStringLiteral("MSFT")}))
        << "no ticker, an empty one, another market's and an unknown market's items are skipped; a repeat keeps "
           "its place";
    EXPECT_EQ(state->quote(QStringLiteral("AAPL"))->ask, Decimal::parse(QByteArrayView("9")));
    EXPECT_EQ(selected, (QList<std::pair<QString, MarketType>>{{QStringLiteral("AAPL"), MarketType::stock}}));
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::stock),
              (QStringList{QStringLiteral("AAPL"), QStringLiteral("MSFT")}));
    EXPECT_TRUE(state->owner().startsWith(QStringLiteral("full-market-list-")));
    EXPECT_FALSE(state->loading());

    // A selection already in the list stays.
    selected.clear();
    state->setSelection({MarketType::stock, QStringLiteral("MSFT")}, {});
    state->load(true);
    clock.advanceBy(kLatency);
    EXPECT_TRUE(selected.isEmpty());

    state.reset();
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::stock).isEmpty()) << "disposal unregisters";
}

TEST_F(MarketScreenerStateTest, PagingStopsWhenThePagesCoverTheTotalOrAPageComesBackEmpty)
{
    // 250 instruments of which page 2 carries 30 of another market.
    total = 250;
    // Pages 1 to 3 send 100, 100 and 50 items. The first 30 on page 2 belong to market 2, so 100 +
    // 70 + 50 = 220 rows are kept.
    for (qint64 p = 1; p <= 3; ++p) {
        for (int i = 0; i < (p == 3 ? 50 : 100); ++i) {
            const QByteArray ticker = "T" + QByteArray::number(p * 1000 + i);
            pages[p].append(item(ticker.constData(), p == 2 && i < 30 ? 2 : 3));
        }
    }
    // T1000 is the first ticker on page 1, so the selection is already in the list when it loads.
    auto state = make(QStringLiteral("T1000"));
    clock.advanceBy(kLatency);
    state->maybeLoadMore(500);
    EXPECT_EQ(pageQueries.size(), 1) << "far from the end asks nothing";
    // 119 is near enough to the end to ask for page 2 and 500 was not. The call with 10 comes
    // while that page is still open and is ignored.
    state->maybeLoadMore(119);
    state->maybeLoadMore(10);
    EXPECT_EQ(pageQueries.size(), 2) << "one page at a time";
    clock.advanceBy(kLatency);
    state->maybeLoadMore(0);
    clock.advanceBy(kLatency);
    EXPECT_EQ(state->quotes().size(), 220);
    // After three answers the page number stands at 4, one past the last page received.
    EXPECT_EQ(state->page(), 4);
    state->maybeLoadMore(0);
    // A rule that counted kept rows would see 220 of 250 and ask for a fourth page.
    EXPECT_EQ(pageQueries.size(), 3) << "three pages cover 250 although only 220 rows were kept";

    // A server whose total overstates its list: an empty page ends it.
    total = 1000;
    state->load(true);
    clock.advanceBy(kLatency);
    state->maybeLoadMore(0);
    clock.advanceBy(kLatency);
    state->maybeLoadMore(0);
    clock.advanceBy(kLatency);
    state->maybeLoadMore(0);
    clock.advanceBy(kLatency);
    // The count is compared straight after the next call, without advancing the clock, because a
    // request is logged the moment it is made.
    const qsizetype asked = pageQueries.size();
    state->maybeLoadMore(0);
    EXPECT_EQ(pageQueries.size(), asked);
}

TEST_F(MarketScreenerStateTest, AFailedPageKeepsShownRowsAndRegistersNothing)
{
    total = 1;
    failPages = true;
    auto state = make();
    clock.advanceBy(kLatency);
    EXPECT_EQ(state->error(), MarketScreenerState::loadFailed);
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::stock).isEmpty());

    failPages = false;
    pages[1] = {item("AAPL")};
    state->load(true);
    // Read before the clock moves: the error goes when the request starts, not when it succeeds.
    EXPECT_FALSE(state->error()) << "a new request clears the failure";
    clock.advanceBy(kLatency);
    failPages = true;
    state->load(true);
    clock.advanceBy(kLatency);
    // The second failure comes after a good load, and its rows are still there.
    EXPECT_EQ(tickers(state->quotes()), QStringList{QStringLiteral("AAPL")});
}

TEST_F(MarketScreenerStateTest, TheFilterMatchesTickerOrNameInAnyCaseWithoutAskingForMore)
{
    total = 500;
    TickerListItemDTO named = item("XOM");
    named.name = QStringLiteral("Exxon Mobil");
    pages[1] = {item("AAPL"), named, item("MSFT")};
    auto state = make();
    clock.advanceBy(kLatency);
    // The filter is used as typed: " aa" with its leading space matches nothing because it is not
    // trimmed. An empty filter shows all rows in their loaded order.
    const QList<std::pair<QString, QStringList>> cases{
        {QStringLiteral("aa"), {QStringLiteral("AAPL")}},
        {QStringLiteral("MOBIL"), {QStringLiteral("XOM")}},
        {QStringLiteral(" aa"), {}},
        {QString(), {QStringLiteral("AAPL"), QStringLiteral("XOM"), QStringLiteral("MSFT")}},
    };
    for (const auto &[filter, expected] : cases) {
        state->setFilter(filter);
        EXPECT_EQ(tickers(state->shownQuotes()), expected) << filter.toStdString();
    }
    // The one request is the first load. The server claims 500 and a filter may leave few rows or
    // none, yet that does not fetch another page.
    EXPECT_EQ(pageQueries.size(), 1);
}

TEST_F(MarketScreenerStateTest, LiveQuotesChangeTheirRowAndRepaintOncePerWindow)
{
    total = 10;
    for (int i = 0; i < 10; ++i)
        pages[1].append(item(QByteArray("S" + QByteArray::number(i)).constData()));
    auto state = make();
    clock.advanceBy(kLatency);
    // Loading repaints too, so the later counts are taken relative to this one.
    const int before = repaints;
    state->handleQuote(quoteOf("NOPE", 3, "1", "1"));
    // S1 is listed, but the quote is for market 2, so its price must stay at the 1 it was loaded
    // with.
    state->handleQuote(quoteOf("S1", 2, "5", "5"));
    clock.advanceBy(MarketScreenerState::repaintWindow);
    EXPECT_EQ(repaints, before) << "an unknown ticker or another market starts no repaint";
    EXPECT_EQ(state->quote(QStringLiteral("S1"))->price, Decimal::parse(QByteArrayView("1")));

    for (int i = 0; i < 10; ++i)
        state->handleQuote(quoteOf(QByteArray("S" + QByteArray::number(i)).constData(), 3, "0", "1.2345"));
    // Stops 1 ms short of the window's end to show that the repaint waits for it, then takes the
    // last millisecond.
    clock.advanceBy(MarketScreenerState::repaintWindow - 1ms);
    EXPECT_EQ(repaints, before);
    clock.advanceBy(1ms);
    EXPECT_EQ(repaints, before + 1) << "ten quotes in one window, one repaint";
    EXPECT_EQ(state->quote(QStringLiteral("S9"))->price, Decimal::parse(QByteArrayView("1.2345"))) << "ask 0: the bid";
    state->handleQuote(quoteOf("S9", 3, "1.3", "1.2"));
    // No clock advance is needed: a quote changes the row at once and just the repaint is held
    // back. With a non-zero ask of 1.3, the price is the ask and not the bid of 1.2.
    EXPECT_EQ(state->quote(QStringLiteral("S9"))->price, Decimal::parse(QByteArrayView("1.3")));
}

TEST_F(MarketScreenerStateTest, StarsFollowTheEventsOfThisMarketOnly)
{
    total = 2;
    pages[1] = {item("AAPL"), item("MSFT")};
    // The entry without a ticker must not upset the loading of the stars.
    favorites = {item("MSFT"), item(nullptr)};
    auto state = make();
    clock.advanceBy(kLatency);
    EXPECT_TRUE(state->isFavorite(QStringLiteral("MSFT")));

    state->toggleFavorite(QStringLiteral("AAPL"));
    state->toggleFavorite(QStringLiteral("AAPL"));
    // Both are additions, because the star has not changed yet when the second click comes.
    EXPECT_EQ(toggles, (QStringList{QStringLiteral("+AAPL"), QStringLiteral("+AAPL")}))
        << "a second click while the first runs asks again";
    EXPECT_FALSE(state->isFavorite(QStringLiteral("AAPL"))) << "the star waits for the event";
    clock.advanceBy(kLatency);
    // Two things have to happen before the star changes: the clock completes the request, then the
    // event loop delivers the event fired for it.
    deliver();
    EXPECT_TRUE(state->isFavorite(QStringLiteral("AAPL")));

    accept = false;
    state->toggleFavorite(QStringLiteral("MSFT"));
    clock.advanceBy(kLatency);
    deliver();
    EXPECT_TRUE(state->isFavorite(QStringLiteral("MSFT"))) << "a refused change leaves the star";

    // Calls the handler directly, so no delivery is needed. The same ticker is used for both
    // markets, which leaves the market as the one difference.
    state->handleFavoriteChanged({MarketType::crypto, QStringLiteral("MSFT")}, false);
    EXPECT_TRUE(state->isFavorite(QStringLiteral("MSFT"))) << "another market's event";
    state->handleFavoriteChanged({MarketType::stock, QStringLiteral("MSFT")}, false);
    EXPECT_FALSE(state->isFavorite(QStringLiteral("MSFT")));

    failFavorites = true;
    // Leaving the market and coming back makes the state ask for its favourites again, this time
    // with a failure. AAPL had its star before, so its absence shows that the old stars were not
    // kept.
    state->selectMarket(MarketType::crypto);
    state->selectMarket(MarketType::stock);
    clock.advanceBy(kLatency);
    EXPECT_FALSE(state->isFavorite(QStringLiteral("AAPL"))) << "a failed favourites list empties the stars";
}

TEST_F(MarketScreenerStateTest, AMarketSwitchDropsTheOldAnswerAndAnUnofferedMarketChangesNothing)
{
    total = 1;
    pages[1] = {item("AAPL")};
    auto state = make();
    clock.advanceBy(kLatency);
    state->setFilter(QStringLiteral("a"));

    // The content is captured when a request is made, so the crypto request below answers with
    // BTCUSDT even after this entry is replaced.
    pages[1] = {item("BTCUSDT", 2)};
    state->setSelection({MarketType::crypto, QStringLiteral("AAPL")}, {});
    EXPECT_EQ(state->market(), MarketType::crypto);
    EXPECT_TRUE(state->quotes().isEmpty());
    // Checked before any answer arrives: the old registrations are dropped on the switch itself.
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::stock), QStringList()) << "the old market is given up";
    EXPECT_EQ(state->filter(), QStringLiteral("a")) << "the filter stays";
    // Back to stock before crypto answered: the crypto answer is dropped.
    pages[1] = {item("MSFT")};
    // The clock has not moved since the crypto request, so both answers fall due in the same
    // advance and just the stock one may fill the list.
    state->selectMarket(MarketType::stock);
    clock.advanceBy(kLatency);
    EXPECT_EQ(tickers(state->quotes()), QStringList{QStringLiteral("MSFT")});

    // The menu offers forex, crypto and stock, so this selection must leave both the market and
    // the loaded rows as they are.
    state->setSelection({MarketType::indices, QStringLiteral("MSFT")}, {});
    EXPECT_EQ(state->market(), MarketType::stock) << "indices are not offered";
    EXPECT_EQ(tickers(state->quotes()), QStringList{QStringLiteral("MSFT")});
}

} // namespace
} // namespace tavrin
