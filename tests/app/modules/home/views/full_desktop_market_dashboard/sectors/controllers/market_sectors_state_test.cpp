/*
 * Tests the state behind the heat map: loading one market's list, subscribing its tickers, taking
 * in quotes and asking for repaints. A fake list service answers after a fixed delay on a virtual
 * clock, so nothing loads or repaints until a test advances the time. The fixture records the
 * queries and counts the repaints, and its own registry shows which tickers are subscribed.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/controllers/market_sectors_state.h"

#include "app/data/model/market/market_quote_item.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

constexpr auto kLatency = 50ms;

// A null ticker leaves the field as the DTO creates it, which lets a test list an entry without
// one.
TickerListItemDTO item(const char *ticker, const char *percent = "0")
{
    TickerListItemDTO dto;
    if (ticker)
        dto.ticker = QString::fromLatin1(ticker);
    dto.percent = Decimal::parse(QByteArrayView(percent));
    return dto;
}

class MarketSectorsStateTest : public ::testing::Test {
protected:
    // Builds a state on the fake services and starts it; setUp sends the first request, so the
    // state is already loading when it is returned.
    std::shared_ptr<MarketSectorsState> make(MarketType market = MarketType::stock)
    {
        MarketWatchlistServices s;
        s.tickerList = [this](PageQuery<TickerListQueryDTO> query) -> QCoro::Task<PageResultTotal<TickerListItemDTO>> {
            queries.append({query.page, query.pageSize, wireOf(query.query.marketType).value_or(-1)});
            // The outcome and the list are fixed when the request is made, before the delay. A
            // test can therefore change list or failing afterwards without altering an answer
            // already on its way.
            const bool fail = failing;
            const QList<TickerListItemDTO> answer = list.value(wireOf(query.query.marketType).value_or(-1));
            co_await Clock::current().delay(kLatency);
            if (fail)
                throw std::runtime_error("HTTP 500");
            co_return PageResultTotal<TickerListItemDTO>{qint64(answer.size()), answer};
        };
        s.registry = &registry;
        s.syncSubscriptions = [this] { ++syncs; };
        auto state = std::make_shared<MarketSectorsState>(std::move(s), market, [this] { ++repaints; });
        state->setUp();
        return state;
    }

    static QStringList tickers(const QList<MarketHeatItem> &items)
    {
        QStringList out;
        for (const MarketHeatItem &heat : items)
            out.append(heat.ticker);
        return out;
    }

    // The override is declared after the clock it refers to, so it is destroyed first and never
    // points at a dead clock.
    VirtualClock clock;
    Clock::Override clockOverride{clock};
    MarketSubscriptionRegistry registry;
    // Keyed by the market's wire value, the same number the fake service looks up: 3 for stock and
    // 2 for crypto in these tests. A market with no entry answers with an empty list.
    QHash<qint64, QList<TickerListItemDTO>> list;
    bool failing = false;
    QList<std::tuple<qint64, qint64, qint64>> queries;
    int syncs = 0;
    int repaints = 0;
};

TEST_F(MarketSectorsStateTest, TheFirstHundredOfTheMarketAreKeptInListOrderAndSubscribed)
{
    // The entries without a ticker are skipped, and the second AAPL updates the first instead of
    // adding a tile.
    list[3] = {item("AAPL", "1"), item(nullptr), item(""), item("MSFT"), item("AAPL", "2")};
    auto state = make();
    clock.advanceBy(kLatency);
    EXPECT_EQ(queries, (QList<std::tuple<qint64, qint64, qint64>>{{1, 100, 3}}));
    EXPECT_EQ(tickers(state->items()), (QStringList{QStringLiteral("AAPL"), QStringLiteral("MSFT")}));
    EXPECT_EQ(state->item(QStringLiteral("AAPL"))->percent, Decimal::parse(QByteArrayView("2")))
        << "a repeat keeps the first place and takes the later values";
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::stock),
              (QStringList{QStringLiteral("AAPL"), QStringLiteral("MSFT")}));
    EXPECT_TRUE(state->owner().startsWith(QStringLiteral("full-market-heatmap-")));
    // This is the last reference, so the state is destroyed here and has to take its subscriptions
    // with it.
    state.reset();
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::stock).isEmpty());
}

TEST_F(MarketSectorsStateTest, AFailureOrAnEmptyListLeavesNoTilesWithItsReason)
{
    struct Case {
        bool fail;
        std::optional<QString> error;
    };
    // Both cases end without tiles, and only error tells them apart: a failure gives unavailable,
    // an empty answer gives no error.
    for (const Case &c : {Case{true, MarketSectorsState::unavailable}, Case{false, std::nullopt}}) {
        failing = c.fail;
        auto state = make(MarketType::crypto);
        EXPECT_TRUE(state->loading());
        clock.advanceBy(kLatency);
        EXPECT_FALSE(state->loading());
        EXPECT_TRUE(state->items().isEmpty());
        EXPECT_EQ(state->error(), c.error);
    }
}

TEST_F(MarketSectorsStateTest, AnotherMarketReloadsAndTheOldAnswerIsDropped)
{
    list[3] = {item("AAPL")};
    list[2] = {item("BTCUSDT")};
    auto state = make();
    clock.advanceBy(kLatency);
    list[3] = {item("LATE")};
    state->setMarket(MarketType::stock);
    EXPECT_EQ(queries.size(), 1) << "the same market does nothing";
    // Puts a stock request carrying LATE in flight just before the market changes. Both answers
    // fall due after the same delay, and only the crypto one may be kept.
    state->load();
    state->setMarket(MarketType::crypto);
    // Checked before the clock moves: the old market's subscriptions and tiles go at once, not
    // when the new list arrives.
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::stock).isEmpty());
    EXPECT_TRUE(state->items().isEmpty());
    clock.advanceBy(kLatency);
    EXPECT_EQ(tickers(state->items()), QStringList{QStringLiteral("BTCUSDT")});
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::crypto), QStringList{QStringLiteral("BTCUSDT")});
}

TEST_F(MarketSectorsStateTest, QuotesOfShownItemsRepaintOncePerWindow)
{
    list[3] = {item("AAPL"), item("MSFT")};
    auto state = make();
    clock.advanceBy(kLatency);
    const int before = repaints;
    MarketQuoteItem quote;
    // Two quotes that must be ignored: first a known ticker from the other market, then the right
    // market with a ticker that is not listed.
    quote.marketType = WireEnum<MarketTypeEnum>(2);
    quote.ticker = QStringLiteral("AAPL");
    quote.volume = QStringLiteral("500");
    state->handleQuote(quote);
    quote.marketType = WireEnum<MarketTypeEnum>(3);
    quote.ticker = QStringLiteral("NOPE");
    state->handleQuote(quote);
    // A full window passes, so a repaint wrongly scheduled by either quote would have run by now.
    clock.advanceBy(MarketSectorsState::repaintWindow);
    EXPECT_EQ(repaints, before);
    EXPECT_EQ(state->item(QStringLiteral("AAPL"))->volume, 0);

    // Twenty quotes 5 ms apart take 100 ms and have to share one repaint. The odd turns go to
    // AAPL, so it ends at 100 + 19 = 119 and MSFT at 118, just enough to put AAPL first.
    for (int i = 0; i < 20; ++i) {
        quote.ticker = i % 2 ? QStringLiteral("AAPL") : QStringLiteral("MSFT");
        quote.volume = QString::number(100 + i);
        state->handleQuote(quote);
        clock.advanceBy(5ms);
    }
    clock.advanceBy(MarketSectorsState::repaintWindow);
    EXPECT_EQ(repaints, before + 1);
    EXPECT_EQ(state->item(QStringLiteral("AAPL"))->volume, 119);
    const QList<HeatTile> tiles = state->tiles(QSizeF(100, 100));
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_EQ(tiles[0].first.ticker, QStringLiteral("AAPL")) << "the heavier volume leads";
}

// The heat map follows its market's quotes behind other destinations too:
// a quote's volume texts wait, the latest of each item, until something
// reads the items.
TEST_F(MarketSectorsStateTest, AQuotesVolumesAreParsedOnlyWhenTheItemsAreRead)
{
    list[3] = {item("AAPL"), item("MSFT")};
    auto state = make();
    clock.advanceBy(kLatency);
    MarketQuoteItem quote;
    quote.marketType = WireEnum<MarketTypeEnum>(3);
    for (const auto &[ticker, volume] : {std::pair{"AAPL", "1,000"}, {"AAPL", "2,500.5"}, {"MSFT", "n/a"}}) {
        quote.ticker = QString::fromLatin1(ticker);
        quote.volume = QString::fromLatin1(volume);
        state->handleQuote(quote);
    }
    // Three quotes leave two waiting texts, because AAPL's second replaces its first before
    // anything is parsed.
    EXPECT_EQ(state->unreadVolumes(), 2);
    EXPECT_EQ(state->item(QStringLiteral("AAPL"))->volume, 2500.5);
    // Reading one item works off all the waiting texts, MSFT's included, and not only the one
    // asked for.
    EXPECT_EQ(state->unreadVolumes(), 0);
    EXPECT_EQ(state->item(QStringLiteral("MSFT"))->volume, 0) << "a text that does not parse keeps the volume held";
}

} // namespace
} // namespace tavrin
