#include "candlegraph/renderer/chart_painter.h"

#include "candlegraph/renderer/chart_text_painting.h"

#include "frame_test_support.h"
#include "painter_test_support.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace test;

constexpr quint32 kBoxFill = 0xff2050a0;
constexpr quint32 kUp = 0xff00c000;

// 100 candles 8 apart: candle i is centred at view x 8i + 4, so candle 62
// sits exactly at the middle of the 1000 wide view.
ChartPainterSetup eightApart(int count = 100)
{
    ChartPainterSetup setup = overlaySetup(frameCandles(count), kBlackGround);
    setup.chartStyle.candleSpacing = 8;
    setup.chartColors.selectFillColor = kBoxFill;
    return setup;
}

void select(ChartPainterSetup &setup, double x)
{
    setup.view.isLongPress = true;
    setup.view.selectX = x;
}

bool isColor(QColor color, quint32 argb) { return color.rgba() == argb; }

TEST(ChartPainterOverlaysTest, TheCrossLineBoxesAndTheInfoEventFollowTheHalfOfTheView)
{
    struct Case {
        const char *label;
        double selectX;
        qint64 index;
        bool right;
    };
    const Case cases[] = {
        {"the exact middle counts as the right half", 500, 62, true},
        {"one candle left of it", 492, 61, false},
        {"near the right edge", 780, 97, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ChartPainterSetup setup = eightApart();
        select(setup, c.selectX);
        std::vector<InfoWindowEntity> events;
        setup.infoSink = [&events](const InfoWindowEntity &event) { events.push_back(event); };
        const KLineListPtr candles = std::const_pointer_cast<KLineList>(setup.candles);
        ChartPainter painter(setup);
        const QImage image = paintPainter(painter, u"cross_line_"_s + QString::number(c.index));

        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].candle, (*candles)[static_cast<std::size_t>(c.index)]);
        EXPECT_EQ(events[0].selectionRight, c.right);
        // The price box lies at the right edge or at the left one: probed
        // between its text and its outer edge.
        const int y = static_cast<int>(painter.getMainY(8));
        EXPECT_EQ(isColor(image.pixelColor(996, y), kBoxFill), c.right);
        EXPECT_EQ(isColor(image.pixelColor(3, y), kBoxFill), !c.right);
        // The date box under the candle, in the band under the pane.
        const int x = static_cast<int>(painter.frame().toViewX(painter.frame().getX(c.index)));
        EXPECT_GT(countPixels(image, QRect(x - 20, 531, 40, 18), [](QColor p) { return isColor(p, kBoxFill); }),
                  0);
    }
}

TEST(ChartPainterOverlaysTest, EveryDrawnSelectionIsReportedAndNoneWithoutOne)
{
    ChartPainterSetup setup = eightApart();
    int events = 0;
    setup.infoSink = [&events](const InfoWindowEntity &) { ++events; };
    ChartPainter unselected(setup);
    paintPainter(unselected, u"cross_line_none"_s);
    EXPECT_EQ(events, 0);

    select(setup, 300);
    ChartPainter painter(setup);
    paintPainter(painter, u"cross_line_twice"_s);
    paintPainter(painter, u"cross_line_twice"_s);
    EXPECT_EQ(events, 2);
}

TEST(ChartPainterOverlaysTest, ALeftEdgeSelectionMovesItsDateBoxToStartAtOne)
{
    ChartPainterSetup setup = eightApart();
    select(setup, 4);
    ChartPainter painter(setup);
    const QImage image = paintPainter(painter, u"cross_line_left_edge"_s);
    // Between the box's left edge at 1 and its text at 6.
    EXPECT_TRUE(isColor(image.pixelColor(3, 540), kBoxFill));
}

TEST(ChartPainterOverlaysTest, InLineModeThePriceBoxFlipsAtTheRightEdgeAndNoDateBoxIsDrawn)
{
    struct Case {
        const char *label;
        int count;
        double selectX;
        bool boxRightOfPoint;
    };
    const Case cases[] = {
        {"room on the right", 100, 300, true},
        // 124 candles end at view x 992: the newest one is at 988.
        {"the newest candle near the right edge", 124, 990, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ChartPainterSetup setup = eightApart(c.count);
        setup.view.isLine = true;
        select(setup, c.selectX);
        std::vector<InfoWindowEntity> events;
        setup.infoSink = [&events](const InfoWindowEntity &event) { events.push_back(event); };
        ChartPainter painter(setup);
        const QImage image = paintPainter(painter, u"line_price_box_"_s + QString::number(c.count));

        const ChartFrameGeometry &frame = painter.frame();
        const double x = frame.toViewX(frame.getX(frame.calculateSelectedX(c.selectX)));
        // The box starts 14 right of the point, or ends 14 left of it; probed
        // above its text.
        const int y = static_cast<int>(painter.getMainY(8)) - 8;
        const auto fill = [](QColor p) { return isColor(p, kBoxFill); };
        EXPECT_EQ(countPixels(image, QRect(int(x) + 15, y, 3, 1), fill) > 0, c.boxRightOfPoint);
        EXPECT_EQ(countPixels(image, QRect(int(x) - 18, y, 3, 1), fill) > 0, !c.boxRightOfPoint);
        // Nothing in the date band.
        EXPECT_EQ(countPixels(image, QRect(0, 531, 1000, 19), fill), 0);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].selectionRight, x >= 500);
    }
}

// The rows of a column in one colour.
std::vector<int> rowsOf(const QImage &image, int x, quint32 color)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) == color)
            rows.push_back(y);
    return rows;
}

TEST(ChartPainterOverlaysTest, TheNowPriceLabelTakesItsSideAndStaysWithinTheVisibleHighsAndLows)
{
    struct Case {
        const char *label;
        const char *image;
        VerticalTextAlignment alignment;
        double newestClose;
        // The price the line is drawn at.
        double linePrice;
        // The first candle's open, which sets the decimals of the text.
        double firstOpen;
        const char *text;
    };
    const Case cases[] = {
        {"on the right", "now_price_right", VerticalTextAlignment::right, 8, 8, 7, "8.0"},
        {"on the left", "now_price_left", VerticalTextAlignment::left, 8, 8, 7, "8.0"},
        {"a close above every high sits at the highest high", "now_price_above_highs", VerticalTextAlignment::right,
         14, 10, 7, "14.0"},
        {"five decimals of the first candle", "now_price_decimals", VerticalTextAlignment::right, 8, 8, 7.12345,
         "8.00000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        auto candles = frameCandles(100, [&c](int i, KLineEntity &candle) {
            if (i == 0)
                candle.open = c.firstOpen;
            if (i == 99)
                candle.close = c.newestClose;
        });
        ChartPainterSetup setup = overlaySetup(candles, kBlackGround);
        setup.chartStyle.candleSpacing = 8;
        setup.showNowPrice = true;
        setup.chartColors.nowPriceUpColor = kUp;
        setup.verticalTextAlignment = c.alignment;
        ChartPainter painter(setup);
        const QImage image = paintPainter(painter, QString::fromLatin1(c.image));

        const bool right = c.alignment == VerticalTextAlignment::right;
        const std::vector<int> labelRows = rowsOf(image, right ? 999 : 0, kUp);
        const std::vector<int> otherRows = rowsOf(image, right ? 0 : 999, kUp);
        ASSERT_FALSE(labelRows.empty());
        // The label is centred on the line; the far edge has only the dash.
        const double centre = (labelRows.front() + labelRows.back() + 1) / 2.0;
        EXPECT_NEAR(centre, painter.getMainY(c.linePrice), 1.0);
        EXPECT_LE(otherRows.size(), 1u);
        // The label's box is the text's, in the frame's decimals.
        const QSizeF text = chartTextSize(QString::fromLatin1(c.text), BaseChartPainter::getTextStyle(0));
        EXPECT_NEAR(double(labelRows.back() - labelRows.front() + 1), text.height(), 1.0);
        int columns = 0;
        for (int x = 0; x < image.width(); ++x)
            columns += image.pixel(x, labelRows.front()) == kUp ? 1 : 0;
        EXPECT_NEAR(columns, text.width(), 1.5);
    }
}

// A live line with its last price in a two-hour window of the 100 candles.
ChartPainterSetup liveLineInAWindow()
{
    ChartPainterSetup setup = overlaySetup(frameCandles(100), kBlackGround);
    setup.showNowPrice = true;
    setup.view.isLine = true;
    setup.view.timeViewport =
        ChartTimeViewport(double(kFrameFirstTime), double(kFrameFirstTime + 120 * kFrameMinute), 4, 12);
    return setup;
}

TEST(ChartPainterOverlaysTest, WithATimeViewportTheNowPriceLineEndsInADotAtTheNewestCandle)
{
    constexpr quint32 kLine = 0xff3080ff;
    ChartPainterSetup setup = liveLineInAWindow();
    setup.chartColors.lineColor = kLine;
    setup.chartColors.lineFillTopColor = kBlackGround;
    setup.chartColors.lineFillBottomColor = kBlackGround;
    ChartPainter painter(setup);
    const QImage image = paintPainter(painter, u"now_price_viewport"_s);
    const ChartFrameGeometry &frame = painter.frame();
    const QPointF newest(frame.toViewX(frame.getX(99)), painter.getMainY(8));
    // The inner dot in the line colour just below the line (a pixel whose
    // centre lies 0.5 to 1.5 under it), the halo around it faint, nothing
    // beyond it.
    const int belowLine = static_cast<int>(std::round(newest.y() + 1.5)) - 1;
    EXPECT_EQ(image.pixel(int(newest.x()), belowLine), kLine);
    EXPECT_EQ(image.pixel(int(newest.x()) + 12, int(newest.y()) + 3), kBlackGround);
    const QColor halo = image.pixelColor(int(newest.x()) + 5, int(newest.y()) + 3);
    EXPECT_GT(halo.blue(), 10);
    EXPECT_LT(halo.blue(), 120);
}

// Each live frame is a new painter over the same labels: from the second
// frame on, its axis, date and last-price labels are neither measured nor
// shaped again, with the grid's labels and a time window's line.
TEST(ChartPainterOverlaysTest, ASecondFrameOfTheSameCandlesMeasuresAndShapesNoTextAgain)
{
    ChartPainterSetup setup = liveLineInAWindow();
    setup.hideGrid = false;
    setup.view.volHidden = false;
    ChartPainter first(setup);
    const QImage firstImage = paintPainter(first, u"second_frame_first"_s);
    const qint64 layouts = chartTextLayouts();
    const qint64 measures = chartTextMeasures();
    ChartPainter second(setup);
    const QImage secondImage = paintPainter(second, u"second_frame_second"_s);
    EXPECT_EQ(chartTextLayouts(), layouts);
    EXPECT_EQ(chartTextMeasures(), measures);
    EXPECT_EQ(secondImage, firstImage);
}

TEST(ChartPainterOverlaysTest, TheNowPriceDashesCrossTheWholeViewWhateverTheZoom)
{
    // A short series at zoom 2: the view spans only 500 chart units.
    ChartPainterSetup setup = overlaySetup(frameCandles(20), kBlackGround);
    setup.showNowPrice = true;
    setup.chartColors.nowPriceUpColor = kUp;
    setup.view.zoomX = 2;
    setup.chartStyle.nowPriceDashLength = 4;
    setup.chartStyle.nowPriceDashGap = 4;
    ChartPainter painter(setup);
    const QImage image = paintPainter(painter, u"now_price_zoomed_in"_s);
    const int y = static_cast<int>(painter.getMainY(8));
    const auto green = [](QColor p) { return p.green() > 60 && p.red() == 0 && p.blue() == 0; };
    // Ink in every 50 pixel stretch up to the label at the right edge.
    for (int x = 0; x < 900; x += 50)
        EXPECT_GT(countPixels(image, QRect(x, y - 1, 50, 3), green), 0) << x;
}

TEST(ChartPainterOverlaysTest, MaxAndMinLabelsPointTowardsTheMiddleOfTheView)
{
    constexpr quint32 kMinColor = 0xff00ff00;
    constexpr quint32 kMaxColor = 0xffff0000;
    struct Case {
        const char *label;
        int highIndex;
        int lowIndex;
    };
    const Case cases[] = {
        {"both on the left half", 10, 20},
        {"both on the right half", 90, 80},
        {"high right, low left", 70, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        auto candles = frameCandles(100, [&c](int i, KLineEntity &candle) {
            if (i == c.highIndex)
                candle.high = 12;
            if (i == c.lowIndex)
                candle.low = 3;
        });
        ChartPainterSetup setup = overlaySetup(candles, kBlackGround);
        setup.chartStyle.candleSpacing = 8;
        setup.chartColors.minValueColor = kMinColor;
        setup.chartColors.maxValueColor = kMaxColor;
        ChartPainter painter(setup);
        const QImage image = paintPainter(painter, u"max_min_"_s + QString::number(c.highIndex));
        const ChartFrameGeometry &frame = painter.frame();
        const auto greenLine = [](QColor p) { return p.green() > 100 && p.red() == 0 && p.blue() == 0; };
        const auto redText = [](QColor p) { return p.red() > 100 && p.green() == 0; };
        const auto greenText = greenLine;
        const auto check = [&](int index, double price, const std::function<bool(QColor)> &textInk) {
            const int x = static_cast<int>(frame.toViewX(frame.getX(index)));
            const int y = static_cast<int>(painter.getMainY(price));
            const bool toTheRight = x < 500;
            const int lineProbe = toTheRight ? x + 8 : x - 18;
            const int otherSide = toTheRight ? x - 18 : x + 8;
            EXPECT_GT(countPixels(image, QRect(lineProbe, y - 1, 10, 3), greenLine), 0);
            EXPECT_EQ(countPixels(image, QRect(otherSide, y - 6, 10, 12), [](QColor p) { return p != Qt::black; }),
                      0);
            const int textProbe = toTheRight ? x + 25 : x - 55;
            EXPECT_GT(countPixels(image, QRect(textProbe, y - 6, 30, 12), textInk), 0);
        };
        check(c.highIndex, 12, redText);
        check(c.lowIndex, 3, greenText);
    }
}

TEST(ChartPainterOverlaysTest, MaxAndMinLabelsAreLeftOutInLineModeAndWithATimeViewport)
{
    for (const bool line : {true, false}) {
        auto candles = frameCandles(100, [](int i, KLineEntity &candle) {
            if (i == 10)
                candle.high = 12;
        });
        ChartPainterSetup setup = overlaySetup(candles, kBlackGround);
        setup.chartStyle.candleSpacing = 8;
        setup.chartColors.minValueColor = 0xff00ff00;
        setup.chartColors.lineColor = kBlackGround;
        setup.chartColors.lineFillTopColor = kBlackGround;
        setup.chartColors.lineFillBottomColor = kBlackGround;
        setup.view.isLine = line;
        if (!line)
            setup.view.timeViewport = ChartTimeViewport(1704067200000, 1704067200000 + 99 * 60000, 3, 13);
        ChartPainter painter(setup);
        const QImage image = paintPainter(painter, line ? u"max_min_line"_s : u"max_min_viewport"_s);
        EXPECT_EQ(countPixels(image, QRect(0, 30, 1000, 500), [](QColor p) { return p.green() > 100; }), 0)
            << line;
    }
}

// The width of a stretch of a row drawn in a translucent ink, in whole
// pixels of that ink: partly covered pixels count by their share.
double coveredWidth(const QImage &image, int y, int from, int to, int channel(QColor))
{
    int full = 0;
    for (int x = from; x < to; ++x)
        full = std::max(full, channel(image.pixelColor(x, y)));
    double sum = 0;
    for (int x = from; x < to; ++x)
        sum += double(channel(image.pixelColor(x, y))) / full;
    return sum;
}

TEST(ChartPainterOverlaysTest, AtZoomTwoTheSelectionBandIsSeventeenWideAndItsDotFourAcross)
{
    ChartPainterSetup setup = overlaySetup(frameCandles(300), kBlackGround);
    setup.view.zoomX = 2;
    setup.chartColors.verticalCrossColor = 0x80ff0000;
    setup.chartColors.horizontalCrossColor = 0xff00ff00;
    select(setup, 500);
    ChartPainter painter(setup);
    const QImage image = paintPainter(painter, u"cross_line_zoom_2"_s);
    const ChartFrameGeometry &frame = painter.frame();
    const double x = frame.toViewX(frame.getX(frame.calculateSelectedX(500)));

    // The band's red across a row of the top pane, clear of the dot.
    const auto red = [](QColor p) { return p.red(); };
    EXPECT_NEAR(coveredWidth(image, 40, int(x) - 20, int(x) + 20, red), 17, 0.25);
    // The dot's green down the column at its centre, less the line's.
    const int y = static_cast<int>(painter.getMainY(8));
    double dot = 0;
    for (int row = y - 6; row <= y + 6; ++row)
        dot += image.pixelColor(int(x), row).green() / 255.0;
    EXPECT_NEAR(dot, 4, 0.6);
}

} // namespace
} // namespace tavrin
