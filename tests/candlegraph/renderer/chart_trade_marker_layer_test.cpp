/*
 * Paints charts of uniform candles on black and checks where trade markers land, which one a point
 * hits, how they fade in and where the hovered one's card opens. marker() dates a trade by candle
 * index, and MarkerChart paints the chart that holds it. Tests read a marker's position from
 * tradeMarkerOffset after that paint, then pass it to hitTestTradeMarker or to a second chart as
 * its hover position. The card placement arithmetic is also checked alone, without a chart.
 */
#include "candlegraph/renderer/chart_trade_marker_layer.h"

#include "candlegraph/renderer/chart_painter.h"
#include "candlegraph/renderer/chart_trade_marker_card.h"

#include "frame_test_support.h"
#include "painter_test_support.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace test;


// The candle index may lie past either end of the chart. The time is that candle's opening
// instant, so tests shift m.time to land inside a candle or just outside it.
ChartTradeMarker marker(QString id, qint64 candle, double price, bool isBuy = true, quint32 color = 0xff20c060)
{
    ChartTradeMarker m;
    m.id = std::move(id);
    m.time = kFrameFirstTime + candle * kFrameMinute;
    m.price = price;
    m.isBuy = isBuy;
    m.color = color;
    return m;
}

// A painted chart of count candles (open 7, close 8, high 10, low 5) that
// vanish into the background, with the markers.
struct MarkerChart {
    // The setup is complete before the painter is built from it, and the one paint here places the
    // markers, so offsets, hits and image are ready once the constructor returns.
    explicit MarkerChart(ChartTradeMarkers markers, int count = 60, bool line = false,
                         std::optional<QPointF> hover = std::nullopt, const QString &name = u"markers"_s)
    {
        ChartPainterSetup setup = overlaySetup(frameCandles(count), kBlackGround);
        setup.tradeMarkers = std::move(markers);
        setup.view.isLine = line;
        setup.hoverPosition = hover;
        // Line mode has its own colours; black keeps the line and its fill out of the pixel
        // counts, like the candles.
        setup.chartColors.lineColor = kBlackGround;
        setup.chartColors.lineFillTopColor = kBlackGround;
        setup.chartColors.lineFillBottomColor = kBlackGround;
        painter = std::make_unique<ChartPainter>(setup);
        image = paintPainter(*painter, name);
    }
    std::unique_ptr<ChartPainter> painter;
    QImage image;
};

// Two areas count as a hit: a circle of radius 11 with its edge included, and the badge box, which
// takes in its left and top edges but not its right and bottom ones. The box reaches 29.5 from the
// centre, below a buy and above a sell.
TEST(ChartTradeMarkerLayerTest, AMarkerIsHitWithinElevenOfItsCentreOrInsideItsBadgeBox)
{
    const ChartTradeMarker buy = marker(u"buy"_s, 20, 7.5, true);
    const ChartTradeMarker sell = marker(u"sell"_s, 40, 7.5, false);
    const MarkerChart chart({buy, sell});
    const QPointF b = *chart.painter->tradeMarkerOffset(buy);
    const QPointF s = *chart.painter->tradeMarkerOffset(sell);
    struct Case {
        const char *label;
        QPointF point;
        std::optional<QString> hit;
    };
    // The probes 11 sideways and 18 down lie about 21.1 from the centre (121 + 324 = 445 squared),
    // so the box alone decides them.
    const Case cases[] = {
        {"the centre", b, u"buy"_s},
        {"11 to the right of the centre", b + QPointF(11, 0), u"buy"_s},
        {"11.01 to the right", b + QPointF(11.01, 0), std::nullopt},
        {"11 above a buy", b + QPointF(0, -11), u"buy"_s},
        {"11.01 above a buy (its badge is below)", b + QPointF(0, -11.01), std::nullopt},
        {"11.01 below a buy, inside its badge box", b + QPointF(0, 11.01), u"buy"_s},
        {"the badge box's left edge", b + QPointF(-11, 18), u"buy"_s},
        {"the badge box's right edge is outside", b + QPointF(11, 18), std::nullopt},
        {"the badge box's bottom edge is outside", b + QPointF(0, 29.5), std::nullopt},
        {"just above that edge", b + QPointF(0, 29.49), u"buy"_s},
        {"a sell's badge box top edge", s + QPointF(0, -29.5), u"sell"_s},
        {"above a sell's badge box", s + QPointF(0, -29.51), std::nullopt},
        {"11.01 below a sell", s + QPointF(0, 11.01), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const std::optional<ChartTradeMarker> hit = chart.painter->hitTestTradeMarker(c.point);
        EXPECT_EQ(hit ? std::optional<QString>(hit->id) : std::nullopt, c.hit);
    }
}

TEST(ChartTradeMarkerLayerTest, TheNearestHitMarkerWinsAndTheLaterOneOnATie)
{
    // The first two share candle and price, so only their order in the list tells them apart.
    const ChartTradeMarker first = marker(u"first"_s, 20, 7.5);
    const ChartTradeMarker second = marker(u"second"_s, 20, 7.5);
    const ChartTradeMarker neighbour = marker(u"neighbour"_s, 21, 7.5);
    const MarkerChart chart({first, second, neighbour});
    const QPointF point = *chart.painter->tradeMarkerOffset(first);
    EXPECT_EQ(*chart.painter->tradeMarkerOffset(second), point);
    EXPECT_EQ(chart.painter->hitTestTradeMarker(point)->id, u"second"_s);
    // Candle 21 is 11 to the right: a point 7 right of 20 is nearer to it.
    EXPECT_EQ(chart.painter->hitTestTradeMarker(point + QPointF(7, 0))->id, u"neighbour"_s);
    // Here candle 20 is 4 away and candle 21 is 7, so the stacked pair wins and its tie goes to
    // the later one again.
    EXPECT_EQ(chart.painter->hitTestTradeMarker(point + QPointF(4, 0))->id, u"second"_s);
}

TEST(ChartTradeMarkerLayerTest, MarkersOffTheVisibleCandlesOrWithoutAFinitePriceAreNeitherPlacedNorHit)
{
    // 200 candles at the default spacing: the oldest ones are scrolled out.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char *label;
        ChartTradeMarker marker;
        bool line;
        bool placed;
    };
    ChartTradeMarker beforeFirst = marker(u"m"_s, 0, 7.5);
    beforeFirst.time -= 1;
    // The candles run from 0 to 199, so index 200 is the instant the live bar ends, which no
    // longer belongs to it.
    ChartTradeMarker pastLiveBar = marker(u"m"_s, 200, 7.5);
    ChartTradeMarker insideLiveBar = marker(u"m"_s, 199, 7.5);
    insideLiveBar.time += kFrameMinute - 1;
    // The infinite price is tried in line mode because a marker there takes its height from the
    // close: that height is finite, so the price itself has to be rejected.
    const Case cases[] = {
        {"before the first candle", beforeFirst, false, false},
        {"beyond the live bar", pastLiveBar, false, false},
        {"inside the live bar", insideLiveBar, false, true},
        {"on a candle scrolled out of view", marker(u"m"_s, 3, 7.5), false, false},
        {"on a visible candle", marker(u"m"_s, 150, 7.5), false, true},
        {"a price that is no number", marker(u"m"_s, 150, nan), false, false},
        {"an infinite price in line mode", marker(u"m"_s, 150, infinity), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const MarkerChart chart({c.marker}, 200, c.line);
        const std::optional<QPointF> at = chart.painter->tradeMarkerOffset(c.marker);
        EXPECT_EQ(at.has_value(), c.placed);
        EXPECT_EQ(at ? chart.painter->hitTestTradeMarker(*at).has_value() : false, c.placed);
        // The marker's green, not the white max and min labels.
        const auto ink = [](QColor p) { return p.green() > 100 && p.red() < 80; };
        // The ink is checked apart from the offset, since a marker could be refused a position and
        // still be drawn.
        EXPECT_EQ(countPixels(chart.image, QRect(0, 30, 1000, 500), ink) > 0, c.placed);
    }
}

TEST(ChartTradeMarkerLayerTest, BetweenTwoCandlesAMarkerSitsOnTheEarlierAndInLineModeOnItsClose)
{
    ChartTradeMarker between = marker(u"m"_s, 20, 6);
    // Half a minute past candle 20's opening, as far from candle 21's: the earlier candle has to
    // win by rule, not by nearness.
    between.time += kFrameMinute / 2;
    const MarkerChart candles({between});
    const ChartFrameGeometry &frame = candles.painter->frame();
    EXPECT_EQ(candles.painter->tradeMarkerOffset(between),
              QPointF(frame.toViewX(frame.getX(20)), candles.painter->getMainY(6)));
    const MarkerChart line({between}, 60, true);
    // The marker's own price is 6, yet its height is that of the close, 8.
    EXPECT_EQ(line.painter->tradeMarkerOffset(between)->y(), line.painter->getMainY(8));
}

TEST(ChartTradeMarkerLayerTest, HitTestsOnEmptyTinyOrUnpaintedChartsFindNothing)
{
    const ChartTradeMarker m = marker(u"m"_s, 0, 7.5);
    ChartPainterSetup empty = overlaySetup(frameCandles(0), kBlackGround);
    empty.tradeMarkers = {m};
    empty.hoverPosition = QPointF(5, 100);
    ChartPainter emptyPainter(empty);
    // The queries run before the first paint as well as after it, and have to cope with a chart
    // that has no candles: a price then has no height, which getMainY reports as NaN.
    EXPECT_FALSE(emptyPainter.hitTestTradeMarker({5, 100}));
    EXPECT_TRUE(std::isnan(emptyPainter.getMainY(7.5)));
    paintPainter(emptyPainter, u"markers_empty"_s);
    EXPECT_FALSE(emptyPainter.hitTestTradeMarker({5, 100}));
    EXPECT_FALSE(emptyPainter.hoveredTradeMarker());
    EXPECT_FALSE(emptyPainter.tradeMarkerOffset(m));
    EXPECT_FALSE(emptyPainter.createDrawAnchor({5, 100}));

    ChartPainterSetup tiny = overlaySetup(frameCandles(3), kBlackGround);
    tiny.tradeMarkers = {m};
    tiny.showNowPrice = true;
    tiny.hoverPosition = QPointF(5.5, 20);
    // The now price, hover and long press are switched on so that the paints below run with them
    // in very little room.
    tiny.view.isLongPress = true;
    ChartPainter tinyPainter(tiny);
    EXPECT_FALSE(tinyPainter.hitTestTradeMarker({0, 0}));
    for (const QSizeF size : {QSizeF(1, 1), QSizeF(30, 40)}) {
        paintPainter(tinyPainter, u"markers_tiny"_s, size);
        EXPECT_FALSE(tinyPainter.hitTestTradeMarker({0, 0}));
        EXPECT_FALSE(tinyPainter.hitTestTradeMarker({5.5, 20}));
    }
}

TEST(ChartTradeMarkerLayerTest, RevealFadesTheMarkerInFromNothing)
{
    constexpr quint32 kColor = 0xff20c060;
    struct Case {
        double reveal;
        // The badge's solid part: background, partly shown, or the colour.
        int greenAtLeast;
        int greenAtMost;
    };
    // Reveals outside 0 to 1 act as the nearest end: -2 paints like 0 and 7 like 1. 0xc0 is the
    // green part of kColor, so equal bounds demand the full, unblended colour.
    const Case cases[] = {
        {0, 0, 0},
        {-2, 0, 0},
        {0.1, 20, 180},
        {1, 0xc0, 0xc0},
        {7, 0xc0, 0xc0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reveal);
        ChartTradeMarker m = marker(u"m"_s, 20, 7.5, true, kColor);
        m.reveal = c.reveal;
        const MarkerChart chart({m}, 60, false, std::nullopt, u"marker_reveal"_s);
        // A marker keeps its position even at reveal 0; only its ink is missing.
        const QPointF at = *chart.painter->tradeMarkerOffset(m);
        // Inside the badge 18 below the point, clear of its letter.
        const QColor badge = chart.image.pixelColor(int(at.x()) - 6, int(at.y() + 18) - 6);
        EXPECT_GE(badge.green(), c.greenAtLeast);
        EXPECT_LE(badge.green(), c.greenAtMost);
    }
    EXPECT_EQ(revealEaseOutCubic(0), 0);
    EXPECT_EQ(revealEaseOutCubic(1), 1);
    // The back curve overshoots on its way to 1.
    EXPECT_GT(revealEaseOutBack(0.7), 1);
    EXPECT_GT(revealEaseOutCubic(0.35), 0.35);
}

// A host's kept list with the reveals of the markers fading in draws, hits
// and places them as a list of its own with those reveals would, and the
// painter holds the host's list itself.
TEST(ChartTradeMarkerLayerTest, ASharedListWithRevealsDrawsAsAListOfItsOwnWithThem)
{
    // Two markers share the id b, at candles 24 and 48, to show which of them a reveal reaches.
    auto kept = std::make_shared<const std::vector<ChartTradeMarker>>(std::vector<ChartTradeMarker>{
        marker(u"a"_s, 12, 7.5), marker(u"b"_s, 24, 7.5, false, 0xfff04050), marker(u"c"_s, 36, 7.5),
        marker(u"b"_s, 48, 7.5, false, 0xfff04050)});
    // No marker has the id gone: a reveal without a marker has to be passed over.
    const std::vector<ChartTradeMarkers::Reveal> reveals{{u"b"_s, 0.3}, {u"gone"_s, 0.5}, {u"c"_s, 0.6}};
    std::vector<ChartTradeMarker> own = *kept;
    // Each reveal goes to the last marker of its id.
    own[3].reveal = 0.3;
    own[2].reveal = 0.6;
    const MarkerChart shared(ChartTradeMarkers(kept, reveals), 60, false, std::nullopt, u"markers_shared"_s);
    const MarkerChart separate(own, 60, false, std::nullopt, u"markers_own"_s);
    EXPECT_EQ(shared.painter->tradeMarkers().given().data(), kept->data()) << "the host's list, not a copy";
    EXPECT_TRUE(shared.image == separate.image);
    EXPECT_EQ(shared.painter->tradeMarkerOffsets(), separate.painter->tradeMarkerOffsets());
    // The time labels a failure because the id b occurs twice. The probed point comes from the
    // separate chart, so a hit also shows that both charts place the marker alike.
    for (const ChartTradeMarker &m : own) {
        SCOPED_TRACE(m.time);
        const std::optional<ChartTradeMarker> hit = shared.painter->hitTestTradeMarker(*separate.painter->tradeMarkerOffset(m));
        ASSERT_TRUE(hit);
        EXPECT_TRUE(*hit == m) << "the hit marker carries its shown reveal";
    }
}

// The rows of a column that hold anything but the background.
int inkedRows(const QImage &image, int x, int top, int bottom)
{
    // The rectangle is one pixel wide, which turns the pixel count into a row count; the row at
    // bottom itself is left out.
    return countPixels(image, QRect(x, top, 1, bottom - top), [](QColor p) { return p != Qt::black; });
}

TEST(ChartTradeMarkerLayerTest, TheHoveredMarkersCardOpensAboveItOrBelowNearThePanesTop)
{
    struct Case {
        const char *label;
        double price;
        bool above;
    };
    const Case cases[] = {
        {"in the pane's lower half", 6, true},
        {"near the pane's top", 10, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ChartTradeMarker m = marker(u"m"_s, 30, c.price);
        // Five lines in all: a card too tall to open above a marker at the
        // highest high.
        m.detail = u"0.5 @ 6.00\nfee 0.01\nfilled\nlimit"_s;
        // A first paint places the marker; the second hovers it.
        const MarkerChart placed({m});
        const QPointF at = *placed.painter->tradeMarkerOffset(m);
        const MarkerChart chart({m}, 60, false, at, u"marker_card"_s);
        // Without a hovered marker no card opens and the counts below would mean nothing, so the
        // test stops here.
        ASSERT_EQ(chart.painter->hoveredTradeMarker(), m);
        // A column through the card beside the marker's badge.
        const int x = int(at.x()) + 20;
        // The gaps of 12 above and 30 below clear the marker, whose hit circle reaches 11 and
        // whose badge box ends at 29.5, so the rows counted are the card's.
        const int above = inkedRows(chart.image, x, 30, int(at.y()) - 12);
        const int below = inkedRows(chart.image, x, int(at.y()) + 30, 530);
        EXPECT_EQ(above > 0, c.above);
        EXPECT_EQ(below > 0, !c.above);
    }
}

TEST(ChartTradeMarkerLayerTest, InLineModeTheCardNamesTheCloseOnlyWhenThePriceDiffersFromIt)
{
    // Rows on both sides of the marker are added up, so the sum follows the card's height
    // whichever way it opens. In line mode both prices sit at the close, so the marker's position
    // is the same for both.
    const auto cardHeight = [](double price) {
        ChartTradeMarker m = marker(u"m"_s, 30, price);
        m.detail = u"0.5"_s;
        const MarkerChart placed({m}, 60, true);
        const QPointF at = *placed.painter->tradeMarkerOffset(m);
        const MarkerChart chart({m}, 60, true, at, u"marker_card_line"_s);
        return inkedRows(chart.image, int(at.x()) + 20, 30, int(at.y()) - 12) +
               inkedRows(chart.image, int(at.x()) + 20, int(at.y()) + 30, 530);
    };
    // The candles close at 8.
    EXPECT_GT(cardHeight(7.5), cardHeight(8) + 8);
}

TEST(ChartTradeMarkerCardTest, TheCardStaysInsideThePaneWithItsPointerTowardsTheMarker)
{
    const QRectF main(0, 30, 1000, 500);
    const QSizeF card(100, 40);
    struct Case {
        const char *label;
        QPointF point;
        QRectF card;
        QPointF tip;
    };
    // The first card's top is 300 - 30 - 40 = 230 and its tip lies 7 below its bottom at 270. The
    // second would start at 20, above the pane's top at 30, so it opens at 90 + 35 = 125 with the
    // tip 7 above it. Sideways a card is centred, then kept in range: 990 - 50 = 940 becomes 1000
    // - 5 - 100 = 895, and the tip moves from 990 to 985, 10 inside the card's right edge.
    const Case cases[] = {
        {"above the marker", {500, 300}, {450, 230, 100, 40}, {500, 277}},
        {"below it near the top", {500, 90}, {450, 125, 100, 40}, {500, 118}},
        {"kept 5 from the left edge", {20, 300}, {5, 230, 100, 40}, {20, 277}},
        {"the tip kept 10 inside the card", {2, 300}, {5, 230, 100, 40}, {15, 277}},
        {"kept 5 from the right edge", {990, 300}, {895, 230, 100, 40}, {985, 277}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const TradeMarkerCardPlacement placement = tradeMarkerCardPlacement(c.point, card, main);
        EXPECT_EQ(placement.card, c.card);
        EXPECT_EQ(placement.tip, c.tip);
        // The pointer's base stays 10 wide however far the card was shifted.
        EXPECT_EQ(placement.baseRight.x() - placement.baseLeft.x(), 10);
    }
    // In a short pane the card below the marker is kept 5 above its bottom.
    const TradeMarkerCardPlacement low = tradeMarkerCardPlacement({500, 60}, card, QRectF(0, 30, 1000, 100));
    // Below the marker the card would span 95 to 135, but the pane ends at 130, so it moves up to
    // 130 - 5 - 40 = 85 and the tip follows to 78.
    EXPECT_EQ(low.card, QRectF(450, 85, 100, 40));
    EXPECT_EQ(low.tip, QPointF(500, 78));
}

} // namespace
} // namespace tavrin
