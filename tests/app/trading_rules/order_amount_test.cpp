#include "app/trading_rules/broker_market_access.h"
#include "app/trading_rules/order_amount.h"
#include "app/trading_rules/trade_quote_prices.h"

#include <gtest/gtest.h>


namespace tavrin {
namespace {

Decimal dec(const char *text)
{
    return Decimal::parse(QByteArrayView(text));
}

// The worked example: balance 1,000, fee 0.1 %, leverage 10, unit price 200.
OrderAmountInput example()
{
    return OrderAmountInput{
        .balance = dec("1000"),
        .feeRate = dec("0.1"),
        .leverage = dec("10"),
        .maxAmount = dec("2000000"),
        .minAmount = dec("100"),
        .quantity = dec("5"),
        .maxQuantity = dec("1000"),
        .unitPrice = dec("200"),
        .limitPrice = std::nullopt,
    };
}

TEST(OrderAmountTest, WorkedExample)
{
    const OrderAmountItem item = getOrderAmount(example());
    EXPECT_EQ(item, (OrderAmountItem{true, dec("49"), dec("101")}));
}

TEST(OrderAmountTest, EdgeCases)
{
    const struct {
        const char *name;
        void (*change)(OrderAmountInput &);
        OrderAmountItem expected;
    } cases[] = {
        {"quantity 0 still computes the limit", [](OrderAmountInput &in) { in.quantity = dec("0"); },
         {false, dec("49"), dec("0")}},
        {"leverage 0", [](OrderAmountInput &in) { in.leverage = dec("0"); }, {false, dec("0"), dec("0")}},
        {"no fee rate", [](OrderAmountInput &in) { in.feeRate.reset(); }, {true, dec("50"), dec("100")}},
        {"zero fee rate", [](OrderAmountInput &in) { in.feeRate = dec("0"); }, {true, dec("50"), dec("100")}},
        {"balance 0", [](OrderAmountInput &in) { in.balance = dec("0"); }, {false, dec("0"), dec("101")}},
        {"negative balance", [](OrderAmountInput &in) { in.balance = dec("-5"); }, {false, dec("0"), dec("101")}},
        // 5 x 400 / 10 + 2 = 202; 1,000 / 40.4 = 24.75...
        {"limit price replaces the unit price", [](OrderAmountInput &in) { in.limitPrice = dec("400"); },
         {true, dec("24"), dec("202")}},
        {"amount equal to the balance", [](OrderAmountInput &in) { in.balance = dec("101"); },
         {true, dec("5"), dec("101")}},
        {"amount equal to the minimum", [](OrderAmountInput &in) { in.minAmount = dec("101"); },
         {true, dec("49"), dec("101")}},
        {"amount just below the minimum", [](OrderAmountInput &in) { in.minAmount = dec("101.0000001"); },
         {false, dec("49"), dec("101")}},
        {"amount equal to the maximum", [](OrderAmountInput &in) { in.maxAmount = dec("101"); },
         {true, dec("5"), dec("101")}},
        {"quantity above the limit", [](OrderAmountInput &in) { in.quantity = dec("50"); }, {false, dec("49"), dec("1010")}},
        {"maximum quantity is the smallest", [](OrderAmountInput &in) { in.maxQuantity = dec("3"); },
         {false, dec("3"), dec("101")}},
        {"non-terminating division is cut",
         [](OrderAmountInput &in) {
             in.leverage = dec("3");
             in.feeRate.reset();
             in.quantity = dec("1");
             in.minAmount = dec("0");
         },
         {true, dec("15"), dec("66.6666666666")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        OrderAmountInput input = example();
        c.change(input);
        EXPECT_EQ(getOrderAmount(input), c.expected);
    }
}

TEST(OrderAmountTest, AHugeQuantityLimitStaysExact)
{
    OrderAmountInput input = example();
    input.balance = dec("1e40");
    input.maxAmount = dec("1e40");
    input.maxQuantity = dec("1e40");
    // 1e40 / 20.2 per unit, cut to whole units.
    EXPECT_EQ(getOrderAmount(input).quantityLimit, dec("495049504950495049504950495049504950495"));
}

// A coin traded in ten-thousandths: BTC at 43,001.5, leverage 5, fee
// 0.05 %, 7,917.66 available. One unit costs 43,001.5 / 5 + 43,001.5 x
// 0.0005 = 8,621.80075, so the balance pays for 0.91833... units.
TEST(OrderAmountTest, CountsFractionalQuantitiesOnTheInstrumentsGrid)
{
    const auto btc = [](const char *quantity) {
        return OrderAmountInput{
            .balance = dec("7917.66"),
            .feeRate = dec("0.05"),
            .leverage = dec("5"),
            .maxAmount = dec("1000000"),
            .minAmount = dec("0.0001"),
            .quantity = dec(quantity),
            .maxQuantity = dec("1000000"),
            .quantityStep = QuantityStep::ofPrecision(4),
            .unitPrice = dec("43001.5"),
        };
    };
    const struct {
        const char *name;
        OrderAmountInput input;
        OrderAmountItem expected;
    } cases[] = {
        // 430.015 / 5 + 430.015 x 0.0005.
        {"a hundredth", btc("0.01"), {true, dec("0.9183"), dec("86.2180075")}},
        {"the limit itself", btc("0.9183"), {true, dec("0.9183"), dec("7917.3996287250")}},
        {"one step above the limit", btc("0.9184"), {false, dec("0.9183"), dec("7918.2618088")}},
        {"one step", btc("0.0001"), {true, dec("0.9183"), dec("0.862180075")}},
        {"finer than the grid", btc("0.00005"), {false, dec("0.9183"), dec("0.4310900375")}},
        {"off the grid", btc("0.01005"), {false, dec("0.9183"), dec("86.6490975375")}},
        {"whole units", [&] { auto in = btc("1"); in.quantityStep = {}; return in; }(),
         {false, dec("0"), dec("8621.80075")}},
        {"the maximum is cut to the grid", [&] { auto in = btc("0.01"); in.maxQuantity = dec("0.12345"); return in; }(),
         {true, dec("0.1234"), dec("86.2180075")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(getOrderAmount(c.input), c.expected);
    }
}

TEST(QuantityStepTest, ReadsThePrecisionOfTheDetail)
{
    EXPECT_EQ(QuantityStep::ofPrecision(std::nullopt).unit(), dec("1"));
    EXPECT_EQ(QuantityStep::ofPrecision(-2).unit(), dec("1"));
    EXPECT_EQ(QuantityStep::ofPrecision(3).unit(), dec("0.001"));
    EXPECT_EQ(QuantityStep::ofPrecision(400).decimals(), Decimal::kMaxScale);
    const QuantityStep hundredths = QuantityStep::ofPrecision(2);
    EXPECT_EQ(hundredths.floor(dec("1.239")), dec("1.23"));
    EXPECT_EQ(hundredths.floor(dec("-1.5")), dec("0"));
    EXPECT_TRUE(hundredths.holds(dec("1.20")));
    EXPECT_FALSE(hundredths.holds(dec("1.201")));
}

TEST(TradeQuotePricesTest, FormatsQuotesForDisplay)
{
    const QString dash = QStringLiteral("\u2014");
    EXPECT_EQ(TradeQuotePrices::format(std::nullopt), dash);
    EXPECT_EQ(TradeQuotePrices::format(dec("0"), 2), dash);
    EXPECT_EQ(TradeQuotePrices::format(dec("-1"), 2), dash);
    EXPECT_EQ(TradeQuotePrices::format(dec("1.235"), 2), QStringLiteral("1.24"));
    EXPECT_EQ(TradeQuotePrices::format(dec("1.5")), QStringLiteral("1.5"));
    EXPECT_EQ(TradeQuotePrices::format(dec("1.5"), 3), QStringLiteral("1.500"));

    TradeQuotePrices prices;
    EXPECT_FALSE(prices.ask() || prices.bid());
    prices.updateQuote(dec("1.1"), dec("1.0"));
    prices.updateQuote(dec("1.2"), std::nullopt);
    EXPECT_EQ(prices.ask(), dec("1.2"));
    EXPECT_FALSE(prices.bid());
}

TEST(BrokerMarketAccessTest, KeepsTheFixedOrderOfKnownMarkets)
{
    const BrokerMarketAccess access(QStringList{QStringLiteral("  Stock "), QStringLiteral("FOREX"),
                                                QStringLiteral("crypto"), QStringLiteral("bonds"),
                                                QStringLiteral("crypto")});
    EXPECT_EQ(access.marketTypes(),
              (QStringList{QStringLiteral("stock"), QStringLiteral("forex"), QStringLiteral("crypto")}));
    EXPECT_TRUE(access.allows(QStringLiteral("forex")));
    EXPECT_FALSE(access.allows(QStringLiteral("spot")));
    EXPECT_TRUE(access.allowsMarketId(3));
    EXPECT_TRUE(access.allowsMarketId(2));
    EXPECT_FALSE(access.allowsMarketId(1));
    EXPECT_FALSE(access.allowsMarketId(std::nullopt));

    const BrokerMarketAccess reversed(QStringList{QStringLiteral("etf"), QStringLiteral("fund"),
                                                  QStringLiteral("indices"), QStringLiteral("spot")});
    EXPECT_EQ(reversed.marketTypes(), (QStringList{QStringLiteral("spot"), QStringLiteral("indices"),
                                                   QStringLiteral("fund"), QStringLiteral("etf")}));
    EXPECT_TRUE(reversed.allowsMarketId(4));
    EXPECT_TRUE(BrokerMarketAccess(std::nullopt).marketTypes().isEmpty());
}

} // namespace
} // namespace tavrin
