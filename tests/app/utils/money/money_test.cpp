#include "app/utils/money/money.h"
#include "app/utils/money/order_id.h"
#include "app/utils/money/price.h"

#include "app/utils/errors/exceptions.h"

#include <QHash>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

Decimal dec(const char *text)
{
    return Decimal::parse(QByteArrayView(text));
}

const Coin usd(QStringLiteral("USD"));
const Coin usdt(QStringLiteral("USDT"));

TEST(Money, SumsDifferencesAndOrderingsKeepOneCoin)
{
    const Money a(dec("0.1"), usdt);
    const Money b(dec("0.2"), usdt);
    EXPECT_EQ(a + b, Money(dec("0.3"), usdt)) << "exact, not 0.30000000000000004";
    EXPECT_EQ(b - a, Money(dec("0.1"), usdt));
    EXPECT_EQ(-a, Money(dec("-0.1"), usdt));
    EXPECT_EQ(a * dec("3"), Money(dec("0.3"), usdt));
    EXPECT_LT(a, b);
    EXPECT_EQ(Money::zero(usd).coin(), usd);
    EXPECT_EQ((a + b).toString(), QStringLiteral("0.3 USDT"));
    EXPECT_NE(Money(dec("1"), usd), Money(dec("1"), usdt)) << "the same amount in two coins is not equal";
}

TEST(Money, MixingCoinsIsRefused)
{
    const Money dollars(dec("10"), usd);
    const Money tethers(dec("10"), usdt);
    EXPECT_THROW(dollars + tethers, ArgumentError);
    EXPECT_THROW(dollars - tethers, ArgumentError);
    EXPECT_THROW((void)(dollars < tethers), ArgumentError);
    try {
        (void)(dollars + tethers);
    } catch (const ArgumentError &error) {
        EXPECT_TRUE(error.toString().contains(QStringLiteral("USD and USDT"))) << error.toString().toStdString();
    }
}

TEST(Money, AnAmountThatNamesNoCoinTakesTheOthersCoin)
{
    const Money unnamed(dec("2"), Coin());
    const Money tethers(dec("10"), usdt);
    EXPECT_EQ(unnamed + tethers, Money(dec("12"), usdt));
    EXPECT_EQ(tethers - unnamed, Money(dec("8"), usdt));
    EXPECT_EQ(Money() + unnamed, unnamed);
    EXPECT_LT(unnamed, tethers);
}

TEST(Money, PricesAndQuantitiesAreExactAndOnlyMeetInANotional)
{
    const Price price = Price::parse(u"1.15");
    const Quantity quantity = Quantity::parse(u"100");
    EXPECT_EQ(price * quantity, dec("115")) << "not 114.99999999999999";
    EXPECT_EQ(Price::parse(u"0.1") + Price::parse(u"0.2"), Price::parse(u"0.3"));
    EXPECT_EQ(Price::parse(u"1.10").toString(), QStringLiteral("1.1")) << "the shortest exact text";
    EXPECT_EQ(Quantity::tryParse(u"1,5"), std::nullopt);
    EXPECT_EQ(Quantity::tryParse(u"0.00000001"), Quantity(dec("0.00000001")));
    EXPECT_LT(Price::parse(u"0.3"), Price::parse(u"0.31"));
    EXPECT_TRUE(Price().isZero());
    // A price is no quantity: the two never compare or add (checked by the compiler).
    static_assert(!std::is_convertible_v<Price, Quantity>);
    static_assert(!std::is_convertible_v<Decimal, Price>);
}

TEST(Money, IdsOfOneKindCompareAndHashByTheirText)
{
    static_assert(!std::is_convertible_v<QString, OrderId>);
    static_assert(!std::is_convertible_v<Coin, OrderId>);
    QHash<OrderId, int> seen;
    seen.insert(OrderId(QStringLiteral("A-1")), 1);
    EXPECT_EQ(seen.value(OrderId(QStringLiteral("A-1"))), 1);
    EXPECT_TRUE(OrderId().isEmpty());
    EXPECT_LT(OrderId(QStringLiteral("A-1")), OrderId(QStringLiteral("A-2")));
}

} // namespace
} // namespace tavrin
