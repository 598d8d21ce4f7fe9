/*
 * Tests the depth, chart and index states and the conversion of a ticker row into a live quote,
 * without building widgets. Data reaches a state in three ways: a direct call to handleDepth, an
 * event on the bus followed by runPending(), or a stub request that answers after a delay on the
 * virtual clock. The fixture's registry shows which tickers are subscribed on which market, and a
 * counter notes the sync calls. States are created inside each test, so they are destroyed before
 * the registry and clock they use.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_chart_state.h"
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_depth_state.h"
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_indices_state.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/event_bus/event_bus.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// Parses text instead of taking a double, so that values such as 0.00003 are exact and can be
// compared for equality.
Decimal dec(const char *text) { return Decimal::parse(QByteArrayView(text)); }

// Keeps the order given, and the order matters: the first price of a side is taken as its best.
// The volume is the same on each level because these tests look at prices alone.
QList<MarketQuoteDepthItem> levels(std::initializer_list<const char *> prices)
{
    QList<MarketQuoteDepthItem> out;
    for (const char *price : prices)
        out.append({dec(price), DepthVolume(QStringLiteral("7"))});
    return out;
}

// The market is the wire number, so a test can send the right ticker on the wrong market and check
// that it is ignored.
MarketQuoteItem quote(qint64 market, const char *ticker, const char *ask, const char *bid, const char *percent = "0")
{
    MarketQuoteItem item;
    item.marketType = WireEnum<MarketTypeEnum>(market);
    item.ticker = QString::fromLatin1(ticker);
    item.ask = dec(ask);
    item.bid = dec(bid);
    item.percent = dec(percent);
    return item;
}

class MarketPanelsStateTest : public ::testing::Test {
protected:
    // Hands out the fixture's registry by pointer and counts sync requests; the last service is
    // left empty.
    QuoteFeedServices feed()
    {
        return {&registry, [this] { ++syncs; }, {}};
    }

    VirtualClock clock;
    Clock::Override clockOverride{clock};
    MarketSubscriptionRegistry registry;
    int syncs = 0;
};

struct MiddleCase {
    QList<MarketQuoteDepthItem> asks;
    QList<MarketQuoteDepthItem> bids;
    QString middle;
};

// With both sides the middle is (ask + bid) / 2 shown to four decimals: 1.2000 and 1.1990 give
// 1.1995. With one side it is that side's first price, so asks of 1.2000 and 1.3000 give 1.2000,
// not their mean. With neither it is the waiting text.
TEST_F(MarketPanelsStateTest, MiddlePriceIsTheExactHalfwayOrTheOneSide)
{
    const QList<MiddleCase> cases{
        {levels({"1.2000"}), levels({"1.1990"}), QStringLiteral("1.1995")},
        {levels({"0.00003"}), levels({"0.00002"}), QStringLiteral("0.0000")},
        {levels({"43001.5"}), levels({"43000.5"}), QStringLiteral("43001.0000")},
        {levels({"1.2000", "1.3000"}), {}, QStringLiteral("1.2000")},
        {{}, levels({"1.1990"}), QStringLiteral("1.1990")},
        {{}, {}, QStringLiteral("等待盘口数据")},
    };
    for (const MiddleCase &c : cases) {
        // A new state for each case, so no book carries over. setUp() is not called, as
        // handleDepth is used directly.
        MarketDepthState state({MarketType::stock, QStringLiteral("EURUSD")}, {}, feed());
        if (!c.asks.isEmpty() || !c.bids.isEmpty())
            state.handleDepth({WireEnum<MarketTypeEnum>(3), QStringLiteral("EURUSD"), c.asks, c.bids, std::nullopt});
        EXPECT_EQ(state.view().middleText(), c.middle);
    }
    // The exact half, not a rounded one.
    EXPECT_EQ(MarketDepthState::middleOf(dec("0.00003"), dec("0.00002")), dec("0.000025"));
}

// Asks arrive as 101 to 108 and bids as 100 down to 93. The view keeps the first five of each side
// and reverses the asks, so 101 ends up last, right above the middle, and 100 comes first below
// it.
TEST_F(MarketPanelsStateTest, DepthShowsFiveLevelsEachSideWithTheBestNextToTheMiddle)
{
    MarketDepthState state({MarketType::stock, QStringLiteral("AAPL")}, {}, feed());
    const auto prices = [](const QList<MarketQuoteDepthItem> &rows) {
        QStringList out;
        for (const MarketQuoteDepthItem &row : rows)
            out.append(row.price.toString());
        return out;
    };
    // A book is taken only if both ticker and market match the instrument. These two miss by one
    // of them each, and the return value says so.
    EXPECT_FALSE(state.handleDepth({WireEnum<MarketTypeEnum>(3), QStringLiteral("MSFT"), levels({"1"}), {}, std::nullopt}));
    EXPECT_FALSE(state.handleDepth({WireEnum<MarketTypeEnum>(2), QStringLiteral("AAPL"), levels({"1"}), {}, std::nullopt}));
    EXPECT_TRUE(state.handleDepth({WireEnum<MarketTypeEnum>(3), QStringLiteral("AAPL"),
                                   levels({"101", "102", "103", "104", "105", "106", "107", "108"}),
                                   levels({"100", "99", "98", "97", "96", "95", "94", "93"}), std::nullopt}));
    const MarketDepthView view = state.view();
    EXPECT_EQ(prices(view.asks), QStringLiteral("105 104 103 102 101").split(u' '));
    EXPECT_EQ(prices(view.bids), QStringLiteral("100 99 98 97 96").split(u' '));
}

TEST_F(MarketPanelsStateTest, DepthRegistersTheTickerOnItsOwnMarketAndMovesWithTheInstrument)
{
    int changes = 0;
    // Starts with an empty ticker, the state before anything is selected; setUp() must then
    // register no ticker instead of an empty one.
    auto state = std::make_unique<MarketDepthState>(InstrumentKey{MarketType::stock, QString()}, [&changes] { ++changes; }, feed());
    state->setUp();
    EXPECT_TRUE(state->owner().startsWith(QStringLiteral("full-market-depth-")));
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::stock).isEmpty()) << "no ticker while none is selected";
    state->setInstrument({MarketType::crypto, QStringLiteral("BTCUSDT")});
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::crypto), QStringList{QStringLiteral("BTCUSDT")});
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::cryptoDepth).isEmpty()) << "no depth channel of its own";
    eventBus().fire(MarketQuoteDepthEvent({WireEnum<MarketTypeEnum>(2), QStringLiteral("BTCUSDT"), levels({"2"}), {}, std::nullopt}));
    // Gives a delivery that waits on the clock the chance to run before the book is checked.
    clock.runPending();
    ASSERT_TRUE(state->depth());
    const int before = changes;
    state->setInstrument({MarketType::crypto, QStringLiteral("BTCUSDT")});
    EXPECT_EQ(changes, before) << "the same pair changes nothing";
    // A real change does two things: it drops the book, which would otherwise show BTCUSDT prices
    // under AAPL, and it moves the registration, so the old ticker does not stay subscribed.
    state->setInstrument({MarketType::stock, QStringLiteral("AAPL")});
    EXPECT_FALSE(state->depth()) << "the old book is forgotten";
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::crypto).isEmpty());
    // Destroying the state must both remove its ticker and ask for a sync; the count taken
    // beforehand separates that sync from the earlier ones.
    const int syncsBefore = syncs;
    state.reset();
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::stock).isEmpty());
    EXPECT_GT(syncs, syncsBefore);
}

TEST_F(MarketPanelsStateTest, ChartFiguresComeFromTheDetailThenFromQuotes)
{
    QList<TickerDTO> asked;
    TickerDetailDTO detail;
    detail.bid = dec("1.085");
    detail.change = dec("-0.5");
    detail.pricePrecision = 5;
    const auto load = [&](TickerDTO request) -> QCoro::Task<TickerDetailDTO> {
        asked.append(request);
        // Copied before the wait, so the answer is the detail as it stood when the request was
        // made.
        const TickerDetailDTO answer = detail;
        co_await Clock::current().delay(50ms);
        co_return answer;
    };
    auto none = std::make_shared<MarketChartState>(InstrumentKey{MarketType::stock, QString()}, load, [] {});
    none->setUp();
    EXPECT_EQ(none->figuresText(), QStringLiteral("\u2014  \u2014%"));
    // Without any change the figure counts as zero, and zero counts as rising.
    EXPECT_TRUE(none->rising());
    clock.advanceBy(100ms);
    EXPECT_TRUE(asked.isEmpty()) << "no detail without a ticker";

    auto state = std::make_shared<MarketChartState>(InstrumentKey{MarketType::forex, QStringLiteral("EURUSD")}, load, [] {});
    state->setUp();
    clock.advanceBy(50ms);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().market, 0);
    EXPECT_EQ(state->figuresText(), QStringLiteral("1.08500  -0.50%")) << "bid without an ask, change without percent";
    EXPECT_FALSE(state->rising());

    eventBus().fire(MarketQuoteEvent(quote(0, "EURUSD", "0", "10", "1.5")));
    // Same ticker on another market. If the market were not compared, the price would end at 99.
    eventBus().fire(MarketQuoteEvent(quote(1, "EURUSD", "99", "99", "9")));
    clock.runPending();
    EXPECT_EQ(state->figuresText(), QStringLiteral("10.00000  1.50%")) << "an ask of 0 gives the bid";
    EXPECT_EQ(MarketChartState::chartKey({MarketType::forex, QStringLiteral("EURUSD")}),
              QStringLiteral("market-chart-forex-EURUSD"));
}

// AAPL is asked at 0 ms and answers at 500 ms; MSFT is asked at 10 ms and answers at 60 ms. By 560
// ms the AAPL answer of 189.55 has come in as well and must not replace 370.2.
TEST_F(MarketPanelsStateTest, ChartDropsADetailThatAnswersAfterAnotherPick)
{
    TickerDetailDTO detail;
    detail.ask = dec("189.55");
    const auto load = [&](TickerDTO request) -> QCoro::Task<TickerDetailDTO> {
        const TickerDetailDTO answer = detail;
        const auto latency = request.ticker == QStringLiteral("AAPL") ? 500ms : 50ms;
        co_await Clock::current().delay(latency);
        co_return answer;
    };
    auto state = std::make_shared<MarketChartState>(InstrumentKey{MarketType::stock, QStringLiteral("AAPL")}, load, [] {});
    state->setUp();
    clock.advanceBy(10ms);
    // The AAPL request already holds its copy of the detail, so this price goes to the MSFT
    // request and the two answers can be told apart.
    detail.ask = dec("370.2");
    state->setInstrument({MarketType::stock, QStringLiteral("MSFT")});
    clock.advanceBy(50ms);
    EXPECT_EQ(state->price(), dec("370.2"));
    clock.advanceBy(500ms);
    EXPECT_EQ(state->price(), dec("370.2")) << "the old instrument's answer is dropped";
    state->setInstrument({MarketType::etf, QStringLiteral("MSFT")});
    // Checked before the clock moves on: the price is cleared by the switch itself, not by the
    // next answer.
    EXPECT_FALSE(state->price()) << "another market is another instrument";
    EXPECT_EQ(state->precision(), 2) << "the precision stays until the next detail";
}

TEST_F(MarketPanelsStateTest, IndicesKeepTheServersOrderSkipRowsWithoutATickerAndFollowIndexQuotes)
{
    QList<TickerListItemDTO> answer;
    bool fail = false;
    const auto row = [](const char *ticker, const char *ask, const char *change) {
        TickerListItemDTO dto;
        if (ticker)
            dto.ticker = QString::fromLatin1(ticker);
        dto.name = QStringLiteral("Index ") + QString::fromLatin1(ticker ? ticker : "?");
        dto.ask = dec(ask);
        dto.change = dec(change);
        dto.market = WireEnum<MarketTypeEnum>(99); // an unknown market code does not matter here
        dto.pricePrecision = 1;
        return dto;
    };
    // Four rows, of which two have a missing or an empty ticker; US500 and NAS100 remain, in this
    // order.
    answer = {row("US500", "4781", "21.5"), row(nullptr, "1", "1"), row("", "1", "1"), row("NAS100", "16802", "-3")};
    MarketIndicesServices services;
    services.indexList = [&]() -> QCoro::Task<QList<TickerListItemDTO>> {
        const QList<TickerListItemDTO> rows = answer;
        const bool failing = fail;
        co_await Clock::current().delay(50ms);
        if (failing)
            throw std::runtime_error("HTTP 500");
        co_return rows;
    };
    services.registry = &registry;
    services.syncSubscriptions = [this] { ++syncs; };
    auto state = std::make_shared<MarketIndicesState>(services, [] {});
    state->setUp();
    EXPECT_TRUE(state->loading());
    clock.advanceBy(50ms);
    ASSERT_EQ(state->items().size(), 2);
    EXPECT_EQ(state->items().at(0).ticker, QStringLiteral("US500"));
    EXPECT_EQ(state->items().at(1).format(state->items().at(1).price), QStringLiteral("16802.0"));
    EXPECT_FALSE(state->items().at(1).rising());
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::indices),
              (QStringList{QStringLiteral("US500"), QStringLiteral("NAS100")}));

    // Three quotes, one hit: NAS100 on the index market is taken and 16900.25 is shown to one
    // decimal as 16900.3. US500 comes on the wrong market and DAX is not in the list, so US500
    // keeps its 4781.0 and no row is added.
    eventBus().fire(MarketQuoteEvent(quote(6, "NAS100", "16900.25", "16899", "0.5")));
    eventBus().fire(MarketQuoteEvent(quote(3, "US500", "1", "1")));
    eventBus().fire(MarketQuoteEvent(quote(6, "DAX", "1", "1")));
    clock.runPending();
    EXPECT_EQ(state->items().at(1).format(state->items().at(1).price), QStringLiteral("16900.3"));
    EXPECT_EQ(state->items().at(0).format(state->items().at(0).price), QStringLiteral("4781.0"));

    fail = true;
    state->load();
    clock.advanceBy(50ms);
    EXPECT_EQ(state->error(), QStringLiteral("指数行情暂不可用"));
    EXPECT_EQ(state->items().size(), 2) << "a failure keeps what is shown";
    // An empty answer is a success, unlike the failure before it: it clears both the rows and the
    // error.
    fail = false;
    answer.clear();
    state->load();
    clock.advanceBy(50ms);
    EXPECT_TRUE(state->items().isEmpty());
    EXPECT_FALSE(state->error());
    EXPECT_FALSE(state->loading());
    state.reset();
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::indices).isEmpty());
}

struct LiveQuoteCase {
    std::optional<QString> name;
    std::optional<QString> symbol;
    std::optional<QString> ticker;
    std::optional<qint64> precision;
    QString shownName;
    QString shownPrice;
};

// The name falls back from name to symbol to ticker and then to an empty string. The precision is
// 2 when unset and is held between 0 and 8: 12 gives 1.23456789 and -2 gives 1.
TEST(MarketLiveQuoteTest, NameFallsBackAndThePrecisionIsClamped)
{
    const QList<LiveQuoteCase> cases{
        {QStringLiteral("Apple"), QStringLiteral("AAPL.O"), QStringLiteral("AAPL"), 3, QStringLiteral("Apple"),
         QStringLiteral("1.235")},
        {std::nullopt, QStringLiteral("AAPL.O"), QStringLiteral("AAPL"), std::nullopt, QStringLiteral("AAPL.O"),
         QStringLiteral("1.23")},
        {std::nullopt, std::nullopt, QStringLiteral("AAPL"), 12, QStringLiteral("AAPL"), QStringLiteral("1.23456789")},
        {std::nullopt, std::nullopt, std::nullopt, -2, QString(), QStringLiteral("1")},
    };
    for (const LiveQuoteCase &c : cases) {
        TickerListItemDTO dto;
        dto.name = c.name;
        dto.symbol = c.symbol;
        dto.ticker = c.ticker;
        dto.pricePrecision = c.precision;
        dto.bid = dec("1.234567891");
        const MarketLiveQuote quote = MarketLiveQuote::fromDto(dto);
        EXPECT_EQ(quote.name, c.shownName);
        EXPECT_EQ(quote.format(quote.price), c.shownPrice) << "the bid stands in for a missing ask";
        // A missing value gives the bare dash; the suffix is not added to it.
        EXPECT_EQ(quote.format(std::nullopt, QStringLiteral("%")), QStringLiteral("\u2014"));
        EXPECT_TRUE(quote.rising()) << "no change counts as zero";
    }
}

} // namespace
} // namespace tavrin
