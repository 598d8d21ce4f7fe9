/*
 * Runs the market watchlist's state against scripted list services, a real subscription registry
 * and a virtual clock. The market menu opens the way: once it is loaded the state asks for
 * favourites, turns the answers into rows and registers their tickers. Choosing a category loads
 * pages instead, and live quotes then change rows in place with throttled repaints. Answers arrive
 * only when a test advances the clock, so a test can look at the state while a load is still
 * running. The last test covers the price and percent texts of a single row.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/market_watchlist_state.h"

#include "app/data/model/market/market_quote_item.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/reactive/observable.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// Virtual time: one advanceBy(kLatency) makes the answers to the requests already sent due,
// without real waiting.
constexpr auto kLatency = 50ms;

// The market is a wire code, not the enum the state uses; in these tests 0 comes out as forex and
// 2 as crypto. Codes without a usable market can be passed on purpose.
TickerListItemDTO item(const char *ticker, qint64 market, const char *ask = "1", const char *percent = "0")
{
    TickerListItemDTO dto;
    dto.ticker = QString::fromLatin1(ticker);
    dto.market = WireEnum<MarketTypeEnum>(market);
    dto.ask = Decimal::parse(QByteArrayView(ask));
    dto.percent = Decimal::parse(QByteArrayView(percent));
    return dto;
}

// Answers after a latency on the virtual clock, from scripted lists.
class MarketWatchlistStateTest : public ::testing::Test {
protected:
    // The lambdas hold the fixture's this and the registry's address, so a state built from them
    // must not outlive the fixture. States are locals of the test bodies, which end before the
    // fixture is destroyed.
    MarketWatchlistServices services()
    {
        MarketWatchlistServices s;
        s.favoriteList = [this](TickerFavoriteQueryDTO query) -> QCoro::Task<QList<TickerListItemDTO>> {
            // Recorded before the first co_await. QCoro tasks start running when called, so a test
            // can see the request without advancing the clock.
            favoriteQueries.append(wireOf(query.marketType));
            // The answer is copied when the request is made, not when it is delivered. A test can
            // therefore script the next answer while this one is under way. After the wait the
            // coroutine uses its own locals and no fixture member.
            const QList<TickerListItemDTO> answer = query.marketType ? marketFavorites : favorites;
            co_await Clock::current().delay(kLatency);
            co_return answer;
        };
        s.tickerList = [this](PageQuery<TickerListQueryDTO> query) -> QCoro::Task<PageResultTotal<TickerListItemDTO>> {
            pageQueries.append(query.page);
            // Read together with the answer before the wait, so changing the flag later affects
            // new requests and not those already running.
            const bool fail = failPages;
            const PageResultTotal<TickerListItemDTO> answer{total, page};
            co_await Clock::current().delay(kLatency);
            if (fail)
                throw std::runtime_error("HTTP 500");
            co_return answer;
        };
        s.favorite = [](TickerDTO) -> QCoro::Task<bool> { co_return true; };
        s.unfavorite = [](TickerDTO) -> QCoro::Task<bool> { co_return false; };
        s.registry = &registry;
        s.syncSubscriptions = [this] { ++syncs; };
        // Nullopt stands for a menu that has not arrived, which differs from a loaded menu with no
        // keys.
        s.marketMenu = [this]() -> std::optional<QStringList> {
            if (!menuLoaded)
                return std::nullopt;
            return menu.value();
        };
        // The new keys are dropped here: the state hears only that something changed and has to
        // read the menu again through marketMenu.
        s.watchMarketMenu = [this](std::function<void()> changed) {
            return menu.subscribe([changed](const QStringList &) { changed(); });
        };
        return s;
    }

    // The selection callback is installed before setUp, because setUp can start a load at once
    // when the menu is already there, and the first loaded row is reported through that callback.
    // The shared pointer lets a test end the state early with reset().
    std::shared_ptr<MarketWatchlistState> make()
    {
        auto state = std::make_shared<MarketWatchlistState>(services(), [this] { ++repaints; });
        state->setSelection(std::nullopt, [this](const InstrumentKey &instrument) { selected.append(instrument); });
        state->setUp();
        return state;
    }

    // The flag must be set before the value. Setting the value notifies the state, which asks
    // marketMenu again; in the other order it would still get nullopt.
    void loadMenu(QStringList keys)
    {
        menuLoaded = true;
        menu.set(std::move(keys));
    }

    // Members are destroyed in reverse order, so the override below ends before the clock it
    // refers to.
    VirtualClock clock;
    Clock::Override clockOverride{clock};
    MarketSubscriptionRegistry registry;
    Observable<QStringList> menu;
    bool menuLoaded = false;
    // The answer to a query without a market; marketFavorites answers a query that names one, and
    // page with total answers the paged list.
    QList<TickerListItemDTO> favorites;
    QList<TickerListItemDTO> marketFavorites;
    QList<TickerListItemDTO> page;
    qint64 total = 0;
    bool failPages = false;
    // A nullopt entry means a query for the favourites of all markets at once, which is different
    // from an empty list, where nothing was asked.
    QList<std::optional<qint64>> favoriteQueries;
    QList<qint64> pageQueries;
    QList<InstrumentKey> selected;
    int syncs = 0;
    int repaints = 0;
};

TEST_F(MarketWatchlistStateTest, NothingIsAskedBeforeTheMenuAndFavouritesAreSubscribedPerMarket)
{
    // Six rows of which three survive, in their original order. The others fail for different
    // reasons: an empty ticker, code 4, and code 99.
    favorites = {item("EURUSD", 0), item("BTCUSDT", 2), item("ETHUSDT", 2), item("", 2), item("SPY", 4),
                 item("XX", 99)};
    // The state is set up before the menu exists, so this also covers a menu that arrives late.
    auto state = make();
    clock.advanceBy(kLatency);
    EXPECT_TRUE(favoriteQueries.isEmpty()) << "no menu, no request";

    loadMenu({QStringLiteral("forex"), QStringLiteral("crypto"), QStringLiteral("stock")});
    clock.advanceBy(kLatency);
    ASSERT_EQ(favoriteQueries.size(), 1);
    EXPECT_FALSE(favoriteQueries.first().has_value()) << "favourites of every market";
    QStringList keys;
    for (const StockQuote &quote : state->quotes())
        keys.append(quote.quoteKey());
    EXPECT_EQ(keys, (QStringList{QStringLiteral("forex-EURUSD"), QStringLiteral("crypto-BTCUSDT"),
                                 QStringLiteral("crypto-ETHUSDT")}))
        << "no ticker, a market the broker does not offer and an unknown market are dropped";
    // The first surviving row is selected, and exactly once.
    EXPECT_EQ(selected, (QList<InstrumentKey>{{MarketType::forex, QStringLiteral("EURUSD")}}));
    EXPECT_TRUE(state->owner().startsWith(QStringLiteral("full-market-")));
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::crypto),
              (QStringList{QStringLiteral("BTCUSDT"), QStringLiteral("ETHUSDT")}));
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::forex), QStringList{QStringLiteral("EURUSD")});
    // Favourites lead the list, followed by the menu's keys in the menu's order.
    EXPECT_EQ(state->categories(), (QStringList{MarketWatchlistState::favorites, QStringLiteral("forex"),
                                                QStringLiteral("crypto"), QStringLiteral("stock")}));

    // Removing the last favourite of a market gives up that market.
    state->handleFavoriteChanged({MarketType::forex, QStringLiteral("EURUSD")}, false);
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::forex).isEmpty());
    EXPECT_FALSE(state->subscribedMarkets().contains(MarketType::forex));
    // One crypto favourite is left, so the market stays registered with the shorter list rather
    // than being given up.
    state->handleFavoriteChanged({MarketType::crypto, QStringLiteral("BTCUSDT")}, false);
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::crypto), QStringList{QStringLiteral("ETHUSDT")});

    // Releases the state while the registry still lives, so the clean-up can be seen from outside.
    state.reset();
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::crypto).isEmpty()) << "disposal unregisters";
}

TEST_F(MarketWatchlistStateTest, AMarketPagesAndAStaleAnswerIsDropped)
{
    loadMenu({QStringLiteral("forex"), QStringLiteral("crypto")});
    auto state = make();
    clock.advanceBy(kLatency);
    // Has to be scripted before selectCategory, which sends the request and with it fixes the
    // answer.
    page = {item("BTCUSDT", 2, "43000.5", "2.5"), item("ETHUSDT", 2)};
    // Two rows of three are delivered, so there is still something to load and maybeLoadMore has
    // work to do.
    total = 3;
    marketFavorites = {item("ETHUSDT", 2)};
    state->selectCategory(QStringLiteral("crypto"));
    EXPECT_TRUE(state->loading());
    clock.advanceBy(kLatency);
    EXPECT_EQ(state->quotes().size(), 2);
    // After page 1 has arrived this is already the number of the next page to ask for, which the
    // request further down confirms.
    EXPECT_EQ(state->page(), 2);
    EXPECT_EQ(state->total(), 3);
    EXPECT_TRUE(state->isFavorite(state->quotes().at(1))) << "the market's favourite marks";
    EXPECT_FALSE(state->isFavorite(state->quotes().at(0)));

    // Near the end the next page loads; a repeated key replaces its row.
    page = {item("BTCUSDT", 2, "43100"), item("SOLUSDT", 2)};
    // The argument is the distance left to the end of the list: 200 is above the limit of 160 and
    // loads nothing, 100 is below it and does.
    state->maybeLoadMore(200);
    EXPECT_FALSE(state->loadingMore()) << "more than 160 px left";
    state->maybeLoadMore(100);
    EXPECT_EQ(pageQueries.last(), 2);
    clock.advanceBy(kLatency);
    // Two rows plus two, less the repeated BTCUSDT, make three. The repeated row keeps position 0
    // with its new price, and SOLUSDT is appended.
    ASSERT_EQ(state->quotes().size(), 3);
    EXPECT_EQ(state->quotes().at(0).formattedPrice(), QStringLiteral("43100.00"));
    EXPECT_EQ(state->quotes().at(2).ticker, QStringLiteral("SOLUSDT"));

    // A switch while a load runs: the old answer changes nothing.
    page = {item("EURUSD", 0)};
    // The two category requests leave before the clock moves, each with its own copy of page, so
    // both answers fall due in the same advance below. What counts is the category chosen last.
    state->selectCategory(QStringLiteral("forex"));
    page = {item("BTCUSDT", 2)};
    state->selectCategory(QStringLiteral("crypto"));
    clock.advanceBy(kLatency);
    EXPECT_EQ(state->category(), QStringLiteral("crypto"));
    ASSERT_EQ(state->quotes().size(), 1);
    EXPECT_EQ(state->quotes().first().quoteKey(), QStringLiteral("crypto-BTCUSDT")) << "the forex answer was dropped";

    // The broker withdrawing the market falls back to favourites.
    loadMenu({QStringLiteral("forex")});
    // Checked without advancing the clock: the menu change itself switches the category and
    // removes the old market's subscriptions.
    EXPECT_TRUE(state->isFavorites());
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::crypto).isEmpty());
}

TEST_F(MarketWatchlistStateTest, FailuresAndUnsupportedMarketsShowTheirTexts)
{
    loadMenu({QStringLiteral("crypto"), QStringLiteral("options")});
    auto state = make();
    clock.advanceBy(kLatency);
    // "options" has no market behind it and is left out of the categories, although the menu names
    // it.
    EXPECT_EQ(state->categories(), (QStringList{MarketWatchlistState::favorites, QStringLiteral("crypto")}));
    failPages = true;
    state->selectCategory(QStringLiteral("crypto"));
    clock.advanceBy(kLatency);
    // The scripted exception does not reach the caller; it ends the load and leaves a text to
    // show.
    EXPECT_EQ(state->error(), QStringLiteral("市场数据加载失败，请稍后重试"));
    EXPECT_FALSE(state->loading());
    // A refused key leaves the current category as it was instead of falling back to favourites.
    state->selectCategory(QStringLiteral("options"));
    EXPECT_EQ(state->category(), QStringLiteral("crypto")) << "a key without a market is refused";
}

TEST_F(MarketWatchlistStateTest, LiveQuotesChangeRowsInPlaceAndRepaintOncePerWindow)
{
    loadMenu({QStringLiteral("crypto")});
    favorites = {item("BTCUSDT", 2)};
    auto state = make();
    clock.advanceBy(kLatency);
    // Loading has already caused repaints, so later counts are taken relative to this number.
    const int before = repaints;
    // Ten quotes at the same virtual moment, priced 44000 to 44009. The row holds the last price
    // immediately, while the ten changes share one repaint.
    for (int i = 0; i < 10; ++i) {
        MarketQuoteItem quote;
        quote.marketType = WireEnum<MarketTypeEnum>(2);
        quote.ticker = QStringLiteral("BTCUSDT");
        quote.ask = Decimal::fromInt64(44000 + i);
        quote.percent = Decimal::parse(QByteArrayView("-1.5"));
        state->handleQuote(quote);
    }
    EXPECT_EQ(state->quotes().first().formattedPrice(), QStringLiteral("44009.00"));
    EXPECT_EQ(state->quotes().first().formattedPercent(), QStringLiteral("-1.50%"));
    EXPECT_EQ(repaints, before) << "the repaint waits for the tick's frame";
    // Two intervals are sure to cover a frame, wherever in its interval the first quote fell.
    clock.advanceBy(2 * DisplayFrames::interval);
    EXPECT_EQ(repaints, before + 1) << "shown on the tick's frame, not at the end of a window";
    MarketQuoteItem next;
    next.marketType = WireEnum<MarketTypeEnum>(2);
    next.ticker = QStringLiteral("BTCUSDT");
    next.ask = Decimal::fromInt64(44100);
    // This quote follows closely on a repaint, so the window started there is still running and
    // two frames are not enough. The row's price is current again once the window has passed and
    // the second repaint is counted.
    state->handleQuote(next);
    clock.advanceBy(2 * DisplayFrames::interval);
    EXPECT_EQ(repaints, before + 1) << "the repaint waits for its window";
    clock.advanceBy(MarketWatchlistState::repaintWindow);
    EXPECT_EQ(repaints, before + 2);
    EXPECT_EQ(state->quotes().first().formattedPrice(), QStringLiteral("44100.00"));

    // The same ticker under code 0: rows are matched by market and ticker together, or the price
    // of 1 would overwrite the crypto row.
    MarketQuoteItem other;
    other.marketType = WireEnum<MarketTypeEnum>(0);
    other.ticker = QStringLiteral("BTCUSDT");
    other.ask = Decimal::fromInt64(1);
    state->handleQuote(other);
    EXPECT_EQ(state->quotes().first().formattedPrice(), QStringLiteral("44100.00")) << "another market's quote";
}

TEST(StockQuoteTest, FormattedFigures)
{
    struct Case {
        const char *ask;
        const char *percent;
        qint64 precision;
        QString price;
        QString percentText;
        bool positive;
    };
    // The precision is held between 0 and 8, so 10 shows eight places and -2 shows none, turning
    // 7.5 into "8". The percent has two places and rounds a half up: 2.345 becomes "+2.35%". Zero
    // counts as positive but carries no sign.
    const Case cases[] = {
        {"1.23456", "0", 4, QStringLiteral("1.2346"), QStringLiteral("0.00%"), true},
        {"1.5", "2.345", 10, QStringLiteral("1.50000000"), QStringLiteral("+2.35%"), true},
        {"7.5", "-0.1", -2, QStringLiteral("8"), QStringLiteral("-0.10%"), false},
    };
    for (const Case &c : cases) {
        TickerListItemDTO dto = item("X", 0, c.ask, c.percent);
        dto.pricePrecision = c.precision;
        const StockQuote quote = StockQuote::fromDto(dto, MarketType::forex);
        EXPECT_EQ(quote.formattedPrice(), c.price) << c.ask;
        EXPECT_EQ(quote.formattedPercent(), c.percentText) << c.percent;
        EXPECT_EQ(quote.positive(), c.positive) << c.percent;
    }
    // The ticker serves as the name until the DTO has a symbol, which then takes its place.
    TickerListItemDTO bare;
    bare.ticker = QStringLiteral("AAPL");
    EXPECT_EQ(StockQuote::fromDto(bare, MarketType::stock).name, QStringLiteral("AAPL"));
    bare.symbol = QStringLiteral("Apple");
    EXPECT_EQ(StockQuote::fromDto(bare, MarketType::stock).name, QStringLiteral("Apple"));
}

} // namespace
} // namespace tavrin
