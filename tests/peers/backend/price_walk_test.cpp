#include "backend/demo/demo_market.h"
#include "backend/demo/price_walk.h"

#include <gtest/gtest.h>

#include <QHash>

namespace tavrin {
namespace {

Decimal dec(const char *text) { return Decimal::parse(QByteArrayView(text)); }

// Digits after the point of a price's text.
qsizetype fractionDigits(const Decimal &price)
{
    const QString text = price.toString();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : text.size() - point - 1;
}

// Every instrument of the venue over many steps: prices stay on the tick
// grid and above zero, the spread stays the seeded whole number of ticks,
// change, percent, high and low follow the bid from the fixed open, and a
// step reports exactly the tickers whose price moved.
TEST(PriceWalkTest, VenuePricesStayOnTheGridPositiveWithAWholeTickSpread)
{
    DemoMarket market(7);
    QHash<QString, DemoInstrument> seeded;
    QHash<QString, int> ups;
    QHash<QString, int> downs;
    for (const DemoInstrument &instrument : market.all())
        seeded.insert(instrument.ticker, instrument);

    for (int step = 0; step < 2000; ++step) {
        QHash<QString, Decimal> before;
        for (const DemoInstrument &instrument : market.all())
            before.insert(instrument.ticker, instrument.bid);
        const QStringList moved = market.step();
        for (const DemoInstrument &now : market.all()) {
            const DemoInstrument &start = seeded[now.ticker];
            const Decimal open = start.open();
            SCOPED_TRACE(now.ticker.toStdString() + " at step " + std::to_string(step));
            ASSERT_GT(now.bid.sign(), 0);
            ASSERT_LE(fractionDigits(now.bid), now.pricePrecision);
            ASSERT_LE(fractionDigits(now.ask), now.pricePrecision);
            ASSERT_EQ(now.ask - now.bid, start.ask - start.bid);
            ASSERT_EQ(now.change, now.bid - open);
            ASSERT_EQ(now.open(), open);
            // Two decimals, rounded to the nearest hundredth of a percent.
            const Decimal error = now.percent * open - now.change * Decimal::fromInt64(100);
            ASSERT_LE(error < Decimal() ? -error : error, dec("0.005") * open);
            ASSERT_LE(fractionDigits(now.percent), 2);
            ASSERT_TRUE(now.low <= now.bid && now.bid <= now.high);
            ASSERT_EQ(moved.contains(now.ticker), now.bid != before[now.ticker]);
            if (now.bid > before[now.ticker])
                ++ups[now.ticker];
            if (now.bid < before[now.ticker])
                ++downs[now.ticker];
        }
    }
    for (const DemoInstrument &instrument : market.all()) {
        EXPECT_GT(ups[instrument.ticker], 100) << qPrintable(instrument.ticker);
        EXPECT_GT(downs[instrument.ticker], 100) << qPrintable(instrument.ticker);
    }
}

TEST(PriceWalkTest, TheSeedFixesTheWalk)
{
    const auto bidsAfter = [](quint32 seed) {
        DemoMarket market(seed);
        QStringList bids;
        for (int step = 0; step < 50; ++step) {
            market.step();
            bids.append(market.find(QStringLiteral("EURUSD"))->bid.toString());
        }
        return bids;
    };
    EXPECT_EQ(bidsAfter(11), bidsAfter(11));
    EXPECT_NE(bidsAfter(11), bidsAfter(12));
}

// A price one tick above zero never walks below it, and the open of one
// unit makes the percent exactly the change in hundredths.
TEST(PriceWalkTest, TheBidNeverFallsBelowOneTick)
{
    const auto instrument = [](const char *bid, const char *ask) {
        DemoInstrument made;
        made.bid = made.high = made.low = dec(bid);
        made.ask = dec(ask);
        made.pricePrecision = 2;
        return made;
    };
    DemoInstrument pennies = instrument("0.01", "0.03");
    DemoInstrument unit = instrument("1", "1.01");
    PriceWalk walk(3);
    bool leftTheFloor = false;
    for (int step = 0; step < 500; ++step) {
        walk.step(pennies);
        walk.step(unit);
        ASSERT_GE(pennies.bid, dec("0.01"));
        ASSERT_EQ(pennies.ask, pennies.bid + dec("0.02"));
        ASSERT_EQ(pennies.change, pennies.bid - dec("0.01"));
        ASSERT_EQ(unit.percent, unit.change * Decimal::fromInt64(100));
        leftTheFloor = leftTheFloor || pennies.bid > dec("0.01");
    }
    EXPECT_TRUE(leftTheFloor);
    EXPECT_EQ(pennies.low, dec("0.01"));
}

} // namespace
} // namespace tavrin
