/*
 * Checks two free functions: one that turns an account's fills into buy and sell markers on a
 * candle chart, and one that tells when a candle of a given period ends. Candles and fills are
 * built from ISO time texts, so the time arithmetic can be read off the literals. The marker tests
 * run under a Chinese locale because titles and details are compared as translated text; the bar
 * end test needs no locale and stands outside the fixture.
 */
#include "app/modules/market/widgets/kline/controllers/chart_order_markers.h"

#include "app/localization/translation_locale.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

qint64 utc(const char *iso)
{
    // The trailing Z in the text makes the result UTC; without it Qt would read the text as local
    // time and the figures would depend on the machine.
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toMSecsSinceEpoch();
}

KLineList candlesAt(std::initializer_list<const char *> times)
{
    // The markers here depend on the candles' times alone, so every price and volume is a plain 1.
    KLineList candles;
    for (const char *time : times)
        candles.push_back(std::make_shared<KLineEntity>(KLineEntity::fromCustom(utc(time), 1, 1, 1, 1, 1)));
    return candles;
}

QuantMonitorFill fill(const char *orderId, const char *time, bool buy, const char *price = "1.1",
                      const char *quantity = "0.5")
{
    // The id joins order and side, so a buy of order 1001 becomes "1001:open" and a sell
    // "1001:close".
    return QuantMonitorFill{QString::fromLatin1(orderId) + (buy ? QStringLiteral(":open") : QStringLiteral(":close")), OrderId(QString::fromLatin1(orderId)),
                            utc(time), Decimal::parse(QString::fromLatin1(price)),
                            Decimal::parse(QString::fromLatin1(quantity)), buy};
}

class ChartOrderMarkersTest : public ::testing::Test {
protected:
    void SetUp() override { TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN"))); }
    // The locale outlives the fixture, so it is put back for the tests that run afterwards.
    void TearDown() override { TranslationLocale::apply(TranslationLocale::fallback()); }

    // Weeks after the fills, so that no fill is dropped for lying in the future unless a test
    // passes an earlier time.
    const qint64 now_ = utc("2024-06-01T00:00:00Z");
};

TEST_F(ChartOrderMarkersTest, FillsInsideTheWindowSitOnTheirCandle)
{
    // Three hourly candles span 10:00 up to but not including 13:00. The fill at 11:30 belongs to
    // the 11:00 candle, and the one a millisecond before 13:00 still belongs to the last.
    const auto candles = candlesAt({"2024-05-06T10:00:00Z", "2024-05-06T11:00:00Z", "2024-05-06T12:00:00Z"});
    const std::vector<QuantMonitorFill> fills{
        fill("1001", "2024-05-06T11:30:00Z", true, "1.1", "0.5"),
        fill("1002", "2024-05-06T12:59:59.999Z", false, "1.25", "2"),
        fill("1003", "2024-05-06T13:00:00Z", true),     // the window's end
        fill("1004", "2024-05-06T09:59:59.999Z", true), // before the first candle
    };
    const auto markers = marketChartOrderMarkers(candles, fills, KlineTypeEnum::oneHour, now_, true);
    ASSERT_EQ(markers.size(), 2);

    EXPECT_EQ(markers[0].id, QStringLiteral("1001:open"));
    EXPECT_EQ(markers[0].time, utc("2024-05-06T11:00:00Z"));
    EXPECT_DOUBLE_EQ(markers[0].price, 1.1);
    EXPECT_TRUE(markers[0].isBuy);
    EXPECT_EQ(markers[0].title, QStringLiteral("买入"));
    EXPECT_EQ(markers[0].color, 0xFF00D58Au);
    // The quantity stands before the price, and the second line carries the fill's own time to the
    // millisecond, not the time of its candle.
    EXPECT_EQ(markers[0].detail, QStringLiteral("0.5 @ 1.1 · 订单 1001\n2024-05-06 11:30:00.000"));
    EXPECT_DOUBLE_EQ(markers[0].reveal, 1.0);

    EXPECT_EQ(markers[1].time, utc("2024-05-06T12:00:00Z"));
    EXPECT_FALSE(markers[1].isBuy);
    EXPECT_EQ(markers[1].title, QStringLiteral("卖出"));
    EXPECT_EQ(markers[1].color, 0xFFFF5963u);
    EXPECT_EQ(markers[1].detail, QStringLiteral("2 @ 1.25 · 订单 1002\n2024-05-06 12:59:59.999"));
}

TEST_F(ChartOrderMarkersTest, ColoursFollowTheScheme)
{
    const auto candles = candlesAt({"2024-05-06T10:00:00Z"});
    const std::vector<QuantMonitorFill> fills{fill("1", "2024-05-06T10:10:00Z", true),
                                              fill("2", "2024-05-06T10:20:00Z", false)};
    struct Case {
        bool dark;
        quint32 buy;
        quint32 sell;
    };
    for (const Case c : {Case{true, 0xFF00D58A, 0xFFFF5963}, Case{false, 0xFF00865F, 0xFFD63E4D}}) {
        const auto markers = marketChartOrderMarkers(candles, fills, KlineTypeEnum::oneHour, now_, c.dark);
        ASSERT_EQ(markers.size(), 2);
        EXPECT_EQ(markers[0].color, c.buy) << c.dark;
        EXPECT_EQ(markers[1].color, c.sell) << c.dark;
    }
}

TEST_F(ChartOrderMarkersTest, WindowEdgesFutureFillsAndEmptyCandles)
{
    const auto candles = candlesAt({"2024-05-06T10:00:00Z", "2024-05-06T11:00:00Z"});
    const std::vector<QuantMonitorFill> fills{fill("1", "2024-05-06T10:00:00Z", true),
                                              fill("2", "2024-05-06T11:40:00Z", true)};
    // The last candle would run to 12:00, but the present is 11:30, so the fill at 11:40 is left
    // out. The fill at exactly 10:00 stays, as the window includes its start.
    const auto markers =
        marketChartOrderMarkers(candles, fills, KlineTypeEnum::oneHour, utc("2024-05-06T11:30:00Z"), true);
    ASSERT_EQ(markers.size(), 1); // the second fill lies in the future
    EXPECT_EQ(markers[0].time, utc("2024-05-06T10:00:00Z"));
    EXPECT_TRUE(marketChartOrderMarkers({}, fills, KlineTypeEnum::oneHour, now_, true).isEmpty());
}

TEST(ChartBarEnd, EachPeriodEndsItsBar)
{
    struct Case {
        KlineTypeEnum period;
        const char *start;
        qint64 expectedEnd;
    };
    // Months and years follow the calendar, not a fixed length: February 2024 ends after 29 days
    // and December runs into the next year. A real time bar lasts half a second.
    const Case cases[] = {
        {KlineTypeEnum::realTime, "2024-05-06T10:00:00Z", utc("2024-05-06T10:00:00.500Z")},
        {KlineTypeEnum::fiveMinute, "2024-05-06T10:00:00Z", utc("2024-05-06T10:05:00Z")},
        {KlineTypeEnum::fortHour, "2024-05-06T08:00:00Z", utc("2024-05-06T12:00:00Z")},
        {KlineTypeEnum::oneDay, "2024-05-06T00:00:00Z", utc("2024-05-07T00:00:00Z")},
        {KlineTypeEnum::oneWeek, "2024-05-06T00:00:00Z", utc("2024-05-13T00:00:00Z")},
        {KlineTypeEnum::oneMonth, "2024-02-01T00:00:00Z", utc("2024-03-01T00:00:00Z")},
        {KlineTypeEnum::oneMonth, "2024-12-01T00:00:00Z", utc("2025-01-01T00:00:00Z")},
        {KlineTypeEnum::oneYear, "2024-01-01T00:00:00Z", utc("2025-01-01T00:00:00Z")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(chartBarEnd(utc(c.start), c.period), c.expectedEnd) << c.start << ' ' << int(c.period);
}

} // namespace
} // namespace tavrin
