/*
 * Fills one candle table to its limit and checks that a repeated bar is still accepted while one
 * more new bar is refused.
 */
#include "app/quant/adapters/broker/quant_broker_candle_table.h"

#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(QuantBrokerCandleTableTest, HoldsAtMostTwoHundredThousandBarsAndRepeatsDoNotCount)
{
    constexpr qint64 minute = 60 * 1000;
    const Decimal price = Decimal::parse(QStringView(u"1.5"));
    QuantBrokerCandleTable table(QStringLiteral("EURUSD"), QStringLiteral("1m"), minute);
    for (qint64 i = 0; i < QuantBrokerCandleTable::kMaxBars; ++i)
        table.add(i * minute, price, price, price, price, price);
    // Open time 0 is already held with the same values, so this call adds no bar and must not
    // throw although the table is full.
    table.add(0, price, price, price, price, price);

    try {
        table.add(QuantBrokerCandleTable::kMaxBars * minute, price, price, price, price, price);
        FAIL() << "one bar too many was taken";
    } catch (const FormatException &failure) {
        EXPECT_EQ(failure.message(), QString::fromUtf8("最多导入 200000 根行情，请缩小时间范围"));
    }
}

} // namespace
} // namespace tavrin
