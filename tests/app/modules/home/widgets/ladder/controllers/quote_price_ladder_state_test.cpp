#include "app/modules/home/widgets/ladder/controllers/quote_price_ladder_state.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/event_bus/event_bus.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

class QuotePriceLadderStateTest : public ::testing::Test {
protected:
    QuoteFeedServices services(bool hasDepth = true)
    {
        QuoteFeedServices s;
        s.registry = &registry;
        s.syncSubscriptions = [this] { ++syncs; };
        s.marketHasDepth = [this, hasDepth](MarketType market) {
            asked.append(market);
            return hasDepth;
        };
        return s;
    }

    static MarketQuoteItem quote(qint64 code, const char *ticker, const char *ask, int second)
    {
        MarketQuoteItem item;
        item.marketType = WireEnum<MarketTypeEnum>(code);
        item.ticker = QString::fromLatin1(ticker);
        item.ask = Decimal::parse(QString::fromLatin1(ask));
        item.time = 1'700'000'000'000 + second * 1000LL;
        return item;
    }

    static MarketQuoteDepth book(qint64 code, const char *ticker)
    {
        MarketQuoteDepth depth;
        depth.marketType = WireEnum<MarketTypeEnum>(code);
        depth.ticker = QString::fromLatin1(ticker);
        depth.asks = {MarketQuoteDepthItem{Decimal::parse(u"1.2"), DepthVolume(QStringLiteral("5"))}};
        return depth;
    }

    VirtualClock clock{1'700'000'000'000};
    Clock::Override clockOverride{clock};
    MarketSubscriptionRegistry registry;
    int syncs = 0;
    QList<MarketType> asked;
};

TEST_F(QuotePriceLadderStateTest, SetUpRegistersQuoteAndDepthChannelsAndSyncs)
{
    QuotePriceLadderState state({MarketType::forex, QStringLiteral("EURUSD")}, {}, services());
    state.setUp();
    // The prefix and a microsecond stamp no earlier than the clock's time.
    const QString owner = state.feed().ownerId();
    ASSERT_TRUE(owner.startsWith(QStringLiteral("quote-ladder-")));
    EXPECT_GE(owner.mid(13).toLongLong(), 1'700'000'000'000'000LL);
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::forex), QStringList{u"EURUSD"_s});
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::forexDepth), QStringList{u"EURUSD"_s});
    EXPECT_EQ(state.feed().depthMarket(), MarketType::forexDepth);
    EXPECT_EQ(asked, QList<MarketType>{MarketType::forex});
    EXPECT_EQ(syncs, 1);

    state.dispose();
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::forex).isEmpty());
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::forexDepth).isEmpty());
    EXPECT_EQ(syncs, 2);
}

TEST_F(QuotePriceLadderStateTest, WithoutDepthOrTickerOnlyTheQuoteChannelIsRegistered)
{
    QuotePriceLadderState noDepth({MarketType::spot, QStringLiteral("XAUUSD")}, {}, services(false));
    noDepth.setUp();
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::spot), QStringList{u"XAUUSD"_s});
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::spotDepth).isEmpty());
    EXPECT_FALSE(noDepth.feed().depthMarket().has_value());

    QuoteFeedServices withoutPages = services();
    withoutPages.marketHasDepth = nullptr;
    QuotePriceLadderState noPages({MarketType::forex, QStringLiteral("EURUSD")}, {}, withoutPages);
    noPages.setUp();
    EXPECT_FALSE(noPages.feed().depthMarket().has_value());

    QuotePriceLadderState empty({MarketType::forex, QString()}, {}, services());
    empty.setUp();
    EXPECT_FALSE(empty.feed().depthMarket().has_value());
    EXPECT_EQ(empty.layout(400, 1).currentPrice, QStringLiteral("\u2014"));
    EXPECT_NE(empty.feed().ownerId(), noPages.feed().ownerId());
}

TEST_F(QuotePriceLadderStateTest, OnlyMatchingEventsReachTheLadderAndChangesCallBack)
{
    int changes = 0;
    QuotePriceLadderState state({MarketType::forex, QStringLiteral("EURUSD")}, [&] { ++changes; }, services());
    state.setUp();
    eventBus().fire(MarketQuoteEvent(quote(0, "EURUSD", "1.10", 0)));
    eventBus().fire(MarketQuoteEvent(quote(0, "EURUSD", "1.10", 0))); // repeat: no change
    eventBus().fire(MarketQuoteEvent(quote(1, "EURUSD", "1.20", 1)));  // spot code
    eventBus().fire(MarketQuoteEvent(quote(0, "GBPUSD", "1.30", 1)));
    eventBus().fire(MarketQuoteDepthEvent(book(0, "EURUSD")));
    eventBus().fire(MarketQuoteDepthEvent(book(0, "USDJPY")));
    clock.runPending();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(state.ladder().last()->price, Decimal::parse(u"1.1"));
    ASSERT_TRUE(state.depth().has_value());
    EXPECT_EQ(state.depth()->ticker, QStringLiteral("EURUSD"));

    state.dispose();
    eventBus().fire(MarketQuoteEvent(quote(0, "EURUSD", "1.11", 2)));
    clock.runPending();
    EXPECT_EQ(changes, 2);
}

TEST_F(QuotePriceLadderStateTest, AChannelWithoutMarketCodeMatchesNothing)
{
    QuotePriceLadderState state({MarketType::forexDepth, QStringLiteral("EURUSD")}, {}, services());
    EXPECT_FALSE(state.handleQuote(quote(0, "EURUSD", "1.1", 0)));
    EXPECT_FALSE(state.handleDepth(book(0, "EURUSD")));
}

TEST_F(QuotePriceLadderStateTest, UpdateKeepsHistoryForTheSameInstrumentAndClearsItForAnother)
{
    QuotePriceLadderState state({MarketType::forex, QStringLiteral("EURUSD")}, {}, services());
    state.setUp();
    ASSERT_TRUE(state.handleQuote(quote(0, "EURUSD", "1.1", 0)));
    ASSERT_TRUE(state.handleDepth(book(0, "EURUSD")));

    state.update({MarketType::forex, QStringLiteral("EURUSD")});
    EXPECT_EQ(state.ladder().sequence(), 1);
    EXPECT_TRUE(state.depth().has_value());
    EXPECT_EQ(syncs, 2);
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::forexDepth), QStringList{u"EURUSD"_s});

    state.update({MarketType::spot, QStringLiteral("XAUUSD")});
    EXPECT_EQ(state.ladder().sequence(), 0);
    EXPECT_FALSE(state.depth().has_value());
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::forex).isEmpty());
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::forexDepth).isEmpty());
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::spot), QStringList{u"XAUUSD"_s});
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::spotDepth), QStringList{u"XAUUSD"_s});
    EXPECT_FALSE(state.handleQuote(quote(0, "EURUSD", "1.2", 1)));
    EXPECT_TRUE(state.handleQuote(quote(1, "XAUUSD", "2300", 1)));
}

} // namespace
} // namespace tavrin
