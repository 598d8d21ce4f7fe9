#include "app/dataSdk/market_registry/market_subscription_registry.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

QStringList list(std::initializer_list<const char *> items)
{
    QStringList result;
    for (const char *item : items)
        result.append(QString::fromUtf8(item));
    return result;
}

const QString ownerA = QStringLiteral("ownerA");
const QString ownerB = QStringLiteral("ownerB");

TEST(MarketSubscriptionRegistry, EmptyRegistryGivesEmptyListsEverywhere)
{
    const MarketSubscriptionRegistry registry;
    for (const MarketType channel : enumMembers<MarketType>()) {
        EXPECT_TRUE(registry.getAllSubscriptions(channel).isEmpty()) << name(channel).toString().toStdString();
        EXPECT_TRUE(registry.getMergedSubscriptions(ownerA, channel).isEmpty());
    }
    EXPECT_TRUE(registry.getCombinedSubscriptions(false).isEmpty());
    EXPECT_TRUE(registry.getCombinedSubscriptions(true).isEmpty());
}

TEST(MarketSubscriptionRegistry, SharedTickerStaysUntilItsLastOwnerLeaves)
{
    MarketSubscriptionRegistry registry;
    registry.registerTickers(ownerA, MarketType::stock, list({"AAPL", "MSFT"}));
    registry.registerTickers(ownerB, MarketType::stock, list({"AAPL"}));
    EXPECT_EQ(registry.getCombinedSubscriptions(false), list({"AAPL", "MSFT"}));

    registry.unregister(ownerA, MarketType::stock);
    EXPECT_EQ(registry.getCombinedSubscriptions(false), list({"AAPL"}));

    registry.unregister(ownerB, MarketType::stock);
    registry.unregister(ownerB, MarketType::stock); // a missing entry is no error
    registry.unregister(ownerA, MarketType::forex);
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::stock).isEmpty());
    EXPECT_TRUE(registry.getCombinedSubscriptions(false).isEmpty());
}

TEST(MarketSubscriptionRegistry, RegisteringAgainReplacesTheOwnersSet)
{
    MarketSubscriptionRegistry registry;
    registry.registerTickers(ownerA, MarketType::crypto, list({"BTCUSDT", "ETHUSDT"}));
    registry.registerTickers(ownerB, MarketType::crypto, list({"SOLUSDT"}));
    registry.registerTickers(ownerA, MarketType::crypto, list({"XRPUSDT", "SOLUSDT"}));
    // ownerA keeps its place before ownerB; its old tickers are gone.
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::crypto), list({"XRPUSDT", "SOLUSDT"}));

    registry.registerTickers(ownerA, MarketType::crypto, {});
    registry.registerTickers(ownerB, MarketType::crypto, {});
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::crypto).isEmpty());
    EXPECT_TRUE(registry.getCombinedSubscriptions(false).isEmpty());
    EXPECT_TRUE(registry.getCombinedSubscriptions(true).isEmpty());
}

TEST(MarketSubscriptionRegistry, MergedListLeavesOutTheAskingOwnerInFirstAppearanceOrder)
{
    MarketSubscriptionRegistry registry;
    registry.registerTickers(ownerA, MarketType::forex, list({"EURUSD"}));
    EXPECT_TRUE(registry.getMergedSubscriptions(ownerA, MarketType::forex).isEmpty());

    registry.registerTickers(ownerB, MarketType::forex, list({"USDJPY", "GBPUSD", "USDJPY"}));
    registry.registerTickers(QStringLiteral("ownerC"), MarketType::forex, list({"EURUSD", "AUDUSD", "GBPUSD"}));
    EXPECT_EQ(registry.getMergedSubscriptions(ownerA, MarketType::forex), list({"USDJPY", "GBPUSD", "EURUSD", "AUDUSD"}));
    EXPECT_EQ(registry.getAllSubscriptions(MarketType::forex),
              list({"EURUSD", "USDJPY", "GBPUSD", "AUDUSD"}));
    // Another channel of the same market family is a separate entry.
    EXPECT_TRUE(registry.getMergedSubscriptions(ownerB, MarketType::forexDepth).isEmpty());
}

TEST(MarketSubscriptionRegistry, CombinedListsAreSortedByCodeUnitsWithoutRepeats)
{
    MarketSubscriptionRegistry registry;
    registry.registerTickers(ownerA, MarketType::stock, list({"b", "9", "B", "10"}));
    registry.registerTickers(ownerB, MarketType::etf, list({"B", "a", "9"}));
    registry.registerTickers(ownerB, MarketType::stockDepth, list({"z", "Z"}));
    registry.registerTickers(ownerA, MarketType::etfDepth, list({"Z"}));
    EXPECT_EQ(registry.getCombinedSubscriptions(false), list({"10", "9", "B", "a", "b"}));
    EXPECT_EQ(registry.getCombinedSubscriptions(true), list({"Z", "z"}));
}

// Which combined list a ticker registered under one channel lands in.
TEST(MarketSubscriptionRegistry, EachChannelFeedsExactlyOneCombinedList)
{
    struct Case {
        MarketType channel;
        bool depth;
    };
    const Case cases[] = {
        {MarketType::forex, false},       {MarketType::forexDepth, true},  {MarketType::spot, false},
        {MarketType::spotDepth, true},    {MarketType::crypto, false},     {MarketType::cryptoDepth, true},
        {MarketType::cryptoKline, false}, {MarketType::cryptoULine, false}, {MarketType::stock, false},
        {MarketType::stockDepth, true},   {MarketType::stockTrade, false}, {MarketType::etf, false},
        {MarketType::etfDepth, true},     {MarketType::fund, false},       {MarketType::fundDepth, true},
        {MarketType::indices, false},     {MarketType::indicesDepth, true},
    };
    ASSERT_EQ(std::size(cases), enumMembers<MarketType>().size());
    for (const Case &c : cases) {
        SCOPED_TRACE(name(c.channel).toString().toStdString());
        MarketSubscriptionRegistry registry;
        registry.registerTickers(ownerA, c.channel, list({"T1"}));
        EXPECT_EQ(registry.getCombinedSubscriptions(c.depth), list({"T1"}));
        EXPECT_TRUE(registry.getCombinedSubscriptions(!c.depth).isEmpty());
    }

    MarketSubscriptionRegistry registry;
    registry.registerTickers(ownerA, MarketType::stock, list({"TSLA"}));
    registry.registerTickers(ownerA, MarketType::stockDepth, list({"TSLA"}));
    EXPECT_EQ(registry.getCombinedSubscriptions(false), list({"TSLA"}));
    EXPECT_EQ(registry.getCombinedSubscriptions(true), list({"TSLA"}));
}

} // namespace
} // namespace tavrin
