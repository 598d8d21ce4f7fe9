/*
 * Checks how markers sent by a Python strategy as JSON become trade markers on a candle chart.
 * Each entry is parsed, placed on the candle that covers its time, and dropped when its time or
 * price is unusable or lies outside the shown range.
 */
#include "app/modules/home/widgets/quant_monitor/quant_live_chart_markers.h"

#include "app/utils/json/json_parser.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Only the times are set, as the markers take their price from their own JSON.
KLineList candlesAt(std::initializer_list<qint64> times)
{
    KLineList made;
    for (qint64 time : times) {
        auto candle = std::make_shared<KLineEntity>();
        candle->time = double(time);
        made.push_back(candle);
    }
    return made;
}

TEST(QuantLivePythonMarkers, PlacedOnTheirCandleUpToTheVisibleEndAndSkippedWhenTheyDoNotParse)
{
    const KLineList candles = candlesAt({60000, 120000, 180000});
    const JsonArray markers = Json::parse(QStringLiteral(
        R"([{"marker_id": "a", "timestamp": 130000, "price": "101.5", "label": "买点"},
            {"marker_id": "b", "timestamp": "1970-01-01T00:03:30", "price": 99, "label": "x"},
            {"marker_id": "early", "timestamp": 59999, "price": "1", "label": ""},
            {"marker_id": "late", "timestamp": 240001, "price": "1", "label": ""},
            {"marker_id": "no-time", "timestamp": "soon", "price": "1", "label": ""},
            {"marker_id": "no-price", "timestamp": 130000, "price": "abc", "label": ""}])")).asArray();
    // Of the six markers two remain. "a" at 130000 falls to the candle opened at 120000, "b" at 3
    // min 30 s is 210000 and falls to 180000, "early" is 1 ms before the first candle, and "late"
    // is 1 ms past the visible end.
    const QList<ChartTradeMarker> shown = quantLivePythonMarkers(markers, candles, 240000, true);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].id, u"python:a"_s);
    EXPECT_EQ(shown[0].time, 120000);
    EXPECT_DOUBLE_EQ(shown[0].price, 101.5);
    EXPECT_EQ(shown[0].title, u"买点"_s);
    EXPECT_EQ(shown[0].label, u"•"_s);
    EXPECT_EQ(shown[0].color, 0xFF14A9FFu);
    EXPECT_FALSE(shown[0].isBuy);
    // An ISO time without a zone is UTC; it sits on the last candle.
    EXPECT_EQ(shown[1].id, u"python:b"_s);
    EXPECT_EQ(shown[1].time, 180000);
    // A frozen picture's visible end leaves later markers out.
    EXPECT_EQ(quantLivePythonMarkers(markers, candles, 200000, false).size(), 1);
    // The last argument selects the colour: the same marker "a" has another one here than with
    // true above.
    EXPECT_EQ(quantLivePythonMarkers(markers, candles, 200000, false).first().color, 0xFF087FC4u);
    EXPECT_TRUE(quantLivePythonMarkers(markers, {}, 240000, true).isEmpty());
}

} // namespace
} // namespace tavrin
