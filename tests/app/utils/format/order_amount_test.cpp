/*
 * Checks the order amount calculation, the display of quote prices and the list of markets a
 * broker allows. The amount tests start from one worked example and change a few fields at a time,
 * so a different result can be traced to the field that changed. Each result holds whether the
 * order is acceptable, the largest quantity allowed and the amount needed. The other two tests
 * build small objects directly and look at absent, unknown and reordered input.
 */
#include "app/utils/format/broker_market_access.h"
#include "app/utils/format/order_amount.h"
#include "app/utils/format/trade_quote_prices.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavrin {
namespace {

Decimal dec(const char *text)
{
    return Decimal::parse(QByteArrayView(text));
}

// The worked example: balance 1,000, fee 0.1 %, leverage 10, unit price 200.
OrderAmountInput example()
{
    // Built anew on each call, so a case can alter its copy without affecting the next one.
    return OrderAmountInput{
        .balance = dec("1000"),
        .feeRate = dec("0.1"),
        .leverage = dec("10"),
        .maxAmount = dec("2000000"),
        .minAmount = dec("100"),
        .quantity = 5,
        .maxQuantity = 1000,
        .unitPrice = dec("200"),
        .limitPrice = std::nullopt,
    };
}

TEST(OrderAmountTest, WorkedExample)
{
    // Five units cost 5 x 200 / 10 = 100, and the fee of 0.1 % on the full 1,000 adds 1, which
    // makes 101. One unit takes 20.2, and 1,000 / 20.2 = 49.5... allows 49 whole units.
    const OrderAmountItem item = getOrderAmount(example());
    EXPECT_EQ(item, (OrderAmountItem{true, 49, dec("101")}));
}

TEST(OrderAmountTest, EdgeCases)
{
    // The bounds are inclusive: an amount equal to the balance, the minimum or the maximum still
    // passes. The amount is reported even when the order fails, and the limit does not depend on
    // the quantity asked for. Zero leverage gives zeros instead of a division error.
    const struct {
        const char *name;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*change)(OrderAmountInput &);
        OrderAmountItem expected;
    } cases[] = {
        {"quantity 0 still computes the limit", [](OrderAmountInput &in) { in.quantity = 0; },
         {false, 49, dec("0")}},
        {"leverage 0", [](OrderAmountInput &in) { in.leverage = dec("0"); }, {false, 0, dec("0")}},
        {"no fee rate", [](OrderAmountInput &in) { in.feeRate.reset(); }, {true, 50, dec("100")}},
        {"zero fee rate", [](OrderAmountInput &in) { in.feeRate = dec("0"); }, {true, 50, dec("100")}},
        {"balance 0", [](OrderAmountInput &in) { in.balance = dec("0"); }, {false, 0, dec("101")}},
        {"negative balance", [](OrderAmountInput &in) { in.balance = dec("-5"); }, {false, 0, dec("101")}},
        // 5 x 400 / 10 + 2 = 202; 1,000 / 40.4 = 24.75...
        {"limit price replaces the unit price", [](OrderAmountInput &in) { in.limitPrice = dec("400"); },
         {true, 24, dec("202")}},
        {"amount equal to the balance", [](OrderAmountInput &in) { in.balance = dec("101"); },
         {true, 5, dec("101")}},
        {"amount equal to the minimum", [](OrderAmountInput &in) { in.minAmount = dec("101"); },
         {true, 49, dec("101")}},
        {"amount just below the minimum", [](OrderAmountInput &in) { in.minAmount = dec("101.0000001"); },
         {false, 49, dec("101")}},
        {"amount equal to the maximum", [](OrderAmountInput &in) { in.maxAmount = dec("101"); },
         {true, 5, dec("101")}},
        {"quantity above the limit", [](OrderAmountInput &in) { in.quantity = 50; }, {false, 49, dec("1010")}},
        {"maximum quantity is the smallest", [](OrderAmountInput &in) { in.maxQuantity = 3; },
         {false, 3, dec("101")}},
        {"non-terminating division is cut",
         [](OrderAmountInput &in) {
             // One unit now takes 200 / 3, cut after ten decimals, and the balance of 1,000 covers
             // 15 of them.
             in.leverage = dec("3");
             in.feeRate.reset();
             in.quantity = 1;
             // The amount of 66.66... is below the example's minimum of 100 and would otherwise be
             // refused.
             in.minAmount = dec("0");
         },
         {true, 15, dec("66.6666666666")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        OrderAmountInput input = example();
        c.change(input);
        EXPECT_EQ(getOrderAmount(input), c.expected);
    }
}

TEST(OrderAmountTest, QuantityLimitSaturatesAtTheIntegerRange)
{
    OrderAmountInput input = example();
    // Balance and maximum amount each cap the quantity, so both must be huge. 1e40 / 20.2 is far
    // beyond qint64, and the result has to stop at its largest value instead of wrapping.
    input.balance = dec("1e40");
    input.maxAmount = dec("1e40");
    input.maxQuantity = std::numeric_limits<qint64>::max();
    EXPECT_EQ(getOrderAmount(input).quantityLimit, std::numeric_limits<qint64>::max());
}

TEST(TradeQuotePricesTest, FormatsQuotesForDisplay)
{
    const QString dash = QStringLiteral("\u2014");
    EXPECT_EQ(TradeQuotePrices::format(std::nullopt), dash);
    // Zero and negative prices count as no quote and show the same dash as an absent one.
    EXPECT_EQ(TradeQuotePrices::format(dec("0"), 2), dash);
    EXPECT_EQ(TradeQuotePrices::format(dec("-1"), 2), dash);
    EXPECT_EQ(TradeQuotePrices::format(dec("1.235"), 2), QStringLiteral("1.24"));
    EXPECT_EQ(TradeQuotePrices::format(dec("1.5")), QStringLiteral("1.5"));
    EXPECT_EQ(TradeQuotePrices::format(dec("1.5"), 3), QStringLiteral("1.500"));

    TradeQuotePrices prices;
    EXPECT_FALSE(prices.ask() || prices.bid());
    prices.updateQuote(dec("1.1"), dec("1.0"));
    // An absent side clears the stored one; the earlier bid of 1.0 must not linger beside the new
    // ask.
    prices.updateQuote(dec("1.2"), std::nullopt);
    EXPECT_EQ(prices.ask(), dec("1.2"));
    EXPECT_FALSE(prices.bid());
}

TEST(BrokerMarketAccessTest, KeepsTheFixedOrderOfKnownMarkets)
{
    // Names are trimmed, lower-cased and freed of duplicates, and the unknown "bonds" is dropped.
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

    // Given in the reverse of the expected order, which shows that the result does not follow the
    // caller's list.
    const BrokerMarketAccess reversed(QStringList{QStringLiteral("etf"), QStringLiteral("fund"),
                                                  QStringLiteral("indices"), QStringLiteral("spot")});
    EXPECT_EQ(reversed.marketTypes(), (QStringList{QStringLiteral("spot"), QStringLiteral("indices"),
                                                   QStringLiteral("fund"), QStringLiteral("etf")}));
    EXPECT_TRUE(reversed.allowsMarketId(4));
    // No list means no markets, not all of them.
    EXPECT_TRUE(BrokerMarketAccess(std::nullopt).marketTypes().isEmpty());
}

} // namespace
} // namespace tavrin
