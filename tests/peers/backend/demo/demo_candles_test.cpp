/*
 * Checks the candles generated for a demo instrument: where bars open for each interval, how
 * neighbouring bars join, and that paging gives repeatable results. Each request names an end
 * time, the current time and a bar count, and the bars come back oldest first.
 */
#include "backend/demo/demo_candles.h"

#include "backend/demo/demo_instrument.h"
#include "backend/demo/demo_market.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Reads times with or without milliseconds; the trailing Z makes the result UTC whatever the
// host's zone.
qint64 utc(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toMSecsSinceEpoch();
}

// One interval seen from one moment, which serves as both the end of the request and the current
// time.
struct BarCase {
    const char *interval;
    const char *now;
    // The newest three bars' open times, oldest first.
    std::array<const char *, 3> starts;
};

TEST(DemoCandles, BarsOpenOnUtcCalendarBoundariesUpToTheMovingCurrentBar)
{
    const DemoMarket market(7);
    const DemoInstrument &eurusd = *market.find(QStringLiteral("EURUSD"));
    // The current bar is the one containing now: at 10:00:30 the 4h bar opened at 08:00. Daily
    // bars run through the weekend of 9 and 10 March, weeks open on Monday, and the monthly case
    // crosses a year's end.
    const BarCase cases[] = {
        {"1m", "2024-05-08T10:00:30Z", {"2024-05-08T09:58:00Z", "2024-05-08T09:59:00Z", "2024-05-08T10:00:00Z"}},
        {"4h", "2024-05-08T10:00:30Z", {"2024-05-08T00:00:00Z", "2024-05-08T04:00:00Z", "2024-05-08T08:00:00Z"}},
        {"1d", "2024-03-10T10:00:00Z", {"2024-03-08T00:00:00Z", "2024-03-09T00:00:00Z", "2024-03-10T00:00:00Z"}},
        {"1w", "2024-05-08T10:00:00Z", {"2024-04-22T00:00:00Z", "2024-04-29T00:00:00Z", "2024-05-06T00:00:00Z"}},
        {"1mo", "2024-01-15T10:00:00Z", {"2023-11-01T00:00:00Z", "2023-12-01T00:00:00Z", "2024-01-01T00:00:00Z"}},
        {"1y", "2024-05-08T10:00:00Z", {"2022-01-01T00:00:00Z", "2023-01-01T00:00:00Z", "2024-01-01T00:00:00Z"}},
    };
    for (const BarCase &c : cases) {
        const auto period = DemoBarPeriod::of(QString::fromLatin1(c.interval));
        ASSERT_TRUE(period) << c.interval;
        const JsonArray items = DemoCandles::candles(eurusd, *period, utc(c.now), utc(c.now), 3);
        // Asserted so that the fixed indexes below stay in range.
        ASSERT_EQ(items.size(), 3) << c.interval;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(items[i].asObject().value(u"time"), JsonValue(utc(c.starts[std::size_t(i)]))) << c.interval << i;
        // The unfinished bar closes at the instrument's present bid, tying the chart to the quote.
        EXPECT_EQ(items[2].asObject().value(u"close"), JsonValue(eurusd.bid.toString())) << c.interval;
        // Each candle opens where the one before closed.
        EXPECT_EQ(items[2].asObject().value(u"open"), items[1].asObject().value(u"close")) << c.interval;
    }
    // An interval that is not supported yields an empty optional, so callers test it before
    // dereferencing.
    EXPECT_FALSE(DemoBarPeriod::of(QStringLiteral("3d")).has_value());
}

TEST(DemoCandles, PagingBackRepeatsTheSameCandles)
{
    const DemoMarket market(7);
    const DemoInstrument &eurusd = *market.find(QStringLiteral("EURUSD"));
    const auto period = *DemoBarPeriod::of(QStringLiteral("1h"));
    const qint64 now = utc("2024-05-08T10:20:00Z");
    const JsonArray newest = DemoCandles::candles(eurusd, period, now, now, 5);
    // The newest five bars open at 06:00 to 10:00. An end one millisecond before 09:00 leaves
    // 08:00 as the last bar, so two bars back are 07:00 and 08:00, at indexes 1 and 2.
    const JsonArray older = DemoCandles::candles(eurusd, period, utc("2024-05-08T08:59:59.999Z"), now, 2);
    ASSERT_EQ(older.size(), 2);
    EXPECT_EQ(older[0], newest[1]);
    EXPECT_EQ(older[1], newest[2]);
    // Asking for a time after now gives no bar beyond the current one.
    const JsonArray future = DemoCandles::candles(eurusd, period, now + 86'400'000, now, 1);
    EXPECT_EQ(future[0], newest[4]);
}

} // namespace
} // namespace tavrin
