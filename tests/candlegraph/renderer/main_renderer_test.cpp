#include "candlegraph/renderer/main_renderer.h"

#include "candlegraph/entity/professional_configuration.h"
#include "pane_image_support.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace tavrin {
namespace {

using test::kGreyGround;

using namespace Qt::StringLiterals;

// The main pane 500 wide and 410 high at the top of the canvas: the
// content spans y 5 to 405, so a range of 0 to 200 maps 2 px per unit.
const QRectF kPane(0, 0, 500, 410);

struct RendererSetup {
    MainState state = MainState::MA;
    bool isLine = false;
    double max = 200;
    double min = 0;
    ChartStyle style{};
    std::vector<int> maDays{5, 10, 20, 30};
    std::vector<bool> maVisible{true, true, true, true};
    VerticalTextAlignment alignment = VerticalTextAlignment::right;
};

MainRenderer makeRenderer(const RendererSetup &setup = {})
{
    return MainRenderer(kPane, setup.state, setup.isLine, 2, setup.style, setup.max, setup.min, 30, 1.0,
                        ChartColors{}, setup.alignment, setup.maDays, setup.maVisible);
}

KLineEntity candle(double open, double close, double high, double low)
{
    return KLineEntity::fromCustom(0, open, high, low, close, 100);
}

// One segment to draw: previous candle, candle, and their x positions.
struct Segment {
    KLineEntity last;
    KLineEntity cur;
    double lastX;
    double curX;
};

// Draws the segments on a canvas of the background colour and keeps the
// image as a PNG under the temporary folder for a look.
QImage render(MainRenderer &renderer, const std::vector<Segment> &segments, const QString &name)
{
    QImage image = test::blankImage(500, 410, kGreyGround);
    {
        QPainter painter(&image);
        for (const Segment &segment : segments)
            renderer.drawChart(segment.last, segment.cur, painter, segment.lastX, segment.curX);
    }
    test::keepImage(image, name);
    return image;
}

std::shared_ptr<const std::vector<ProfessionalConfiguration>> bollOverlay(bool bandFill, double lineWidth = 1)
{
    ProfessionalConfiguration::Options options;
    options.bandFill = bandFill;
    options.colors = QList<quint32>{0xffff0000, 0xff00ff00, 0xff0000ff};
    options.lineWidth = lineWidth;
    return std::make_shared<const std::vector<ProfessionalConfiguration>>(
        std::vector<ProfessionalConfiguration>{ProfessionalConfiguration(u"b1"_s, u"BOLL"_s, options)});
}

void setBoll(KLineEntity &candle, std::optional<double> upper, std::optional<double> middle,
             std::optional<double> lower)
{
    KLineEntity::PortValues ports;
    if (upper)
        ports[u"upper"_s] = upper;
    if (middle)
        ports[u"middle"_s] = middle;
    if (lower)
        ports[u"lower"_s] = lower;
    candle.professionalValues = KLineEntity::InstanceValues{{u"b1"_s, ports}};
    candle.professionalConfigurations = bollOverlay(true, 3);
}

std::vector<QString> textsOf(const ChartTextSpans &spans)
{
    std::vector<QString> texts;
    for (const ChartTextSpan &span : spans)
        texts.push_back(span.text);
    return texts;
}

TEST(MainRendererTest, FlatRangeIsWidenedButScaledFromTheGivenValues)
{
    RendererSetup setup;
    setup.max = 100;
    setup.min = 100;
    const MainRenderer renderer = makeRenderer(setup);
    EXPECT_DOUBLE_EQ(renderer.maxValue(), 101.01);
    EXPECT_DOUBLE_EQ(renderer.minValue(), 98.99);
    const double contentHeight = renderer.contentRect().height();
    EXPECT_DOUBLE_EQ(renderer.scaleY(), contentHeight / 100);
    EXPECT_NEAR(renderer.getY(100) - renderer.contentRect().top(), contentHeight * 0.0101, 1e-9);
}

TEST(MainRendererTest, PositionsAndValuesAreInverse)
{
    const MainRenderer renderer = makeRenderer();
    struct Case {
        double value;
        double y;
    };
    const Case cases[] = {{200, 5}, {0, 405}, {100, 205}, {99.75, 205.5}, {250, -95}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(renderer.getY(c.value), c.y);
        EXPECT_DOUBLE_EQ(renderer.getValue(renderer.getY(c.value)), c.value);
    }
}

TEST(MainRendererTest, RangesWithoutAUsableScaleTakeTheSettledOne)
{
    struct Case {
        const char *name;
        double max;
        double min;
        double settledMax;
        double settledMin;
    };
    const Case cases[] = {
        {"zero to zero", 0, 0, 0.01, -0.01},
        {"inverted", 3, 7, 1, 0},
        {"infinite top", std::numeric_limits<double>::infinity(), 5, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RendererSetup setup;
        setup.max = c.max;
        setup.min = c.min;
        const MainRenderer renderer = makeRenderer(setup);
        EXPECT_DOUBLE_EQ(renderer.scaleY(), 400 / (c.settledMax - c.settledMin));
        EXPECT_DOUBLE_EQ(renderer.getY(c.settledMax), 5);
        EXPECT_DOUBLE_EQ(renderer.getY(c.settledMin), 405);
    }
}

TEST(MainRendererTest, FormatPrintsAbsentAndNotANumberAsZero)
{
    const MainRenderer renderer = makeRenderer();
    EXPECT_EQ(renderer.format(3.14159), u"3.14"_s);
    EXPECT_EQ(renderer.format(std::numeric_limits<double>::quiet_NaN()), u"0.00"_s);
    EXPECT_EQ(renderer.format(std::nullopt), u"0.00"_s);
}

TEST(MainRendererTest, MaHeaderListsEveryVisibleNonZeroValue)
{
    const ChartColors colors;
    KLineEntity data = candle(1, 2, 3, 0);
    data.maValues = std::vector<double>{1.5, 2.25, 0, 4};
    const ChartTextSpans all = makeRenderer().headerSpans(data);
    EXPECT_EQ(textsOf(all), (std::vector<QString>{u"MA5:1.50    "_s, u"MA10:2.25    "_s, u"MA30:4.00    "_s}));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].style, chartTextStyle(colors.firstMaColor));
    EXPECT_EQ(all[1].style, chartTextStyle(colors.secondMaColor));
    // The fourth MA takes the first colour again.
    EXPECT_EQ(all[2].style, chartTextStyle(colors.firstMaColor));

    RendererSetup shortVisible;
    shortVisible.maVisible = {true, false};
    EXPECT_EQ(textsOf(makeRenderer(shortVisible).headerSpans(data)), (std::vector<QString>{u"MA5:1.50    "_s}));
}

TEST(MainRendererTest, BollAndOverlayHeaders)
{
    RendererSetup setup;
    setup.state = MainState::BOLL;
    KLineEntity data = candle(1, 2, 3, 0);
    std::tie(data.bollUpper, data.bollMiddle, data.bollLower) = std::tuple(12.0, 10.0, 0.0);
    setBoll(data, 12.5, std::nullopt, 7.25);
    const ChartTextSpans spans = makeRenderer(setup).headerSpans(data);
    EXPECT_EQ(textsOf(spans), (std::vector<QString>{u"BOLL:10.00    "_s, u"UB:12.00    "_s, u"BOLL upper: 12.50  "_s,
                                                    u"BOLL middle: —  "_s, u"BOLL lower: 7.25  "_s}));
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[3].style, chartTextStyle(0xff00ff00));

    RendererSetup none;
    none.state = MainState::NONE;
    EXPECT_TRUE(makeRenderer(none).headerSpans(candle(1, 2, 3, 0)).empty());
}

TEST(MainRendererTest, CandleBodiesInTheirColours)
{
    const ChartColors colors;
    MainRenderer renderer = makeRenderer();
    const KLineEntity rising = candle(50, 150, 180, 20);
    const KLineEntity falling = candle(150, 50, 180, 20);
    const QImage image = render(renderer, {{rising, rising, 100.5, 100.5}, {rising, falling, 100.5, 200.5}}, u"candles"_s);
    // Bodies span y 105 to 305 and x +-4.25 around the candle; wicks reach
    // y 45 to 365 and fully cover the pixel column at the candle's x.
    EXPECT_EQ(image.pixel(97, 200), colors.upColor);
    EXPECT_EQ(image.pixel(197, 200), colors.downColor);
    EXPECT_EQ(image.pixel(100, 60), colors.upColor);
    EXPECT_EQ(image.pixel(200, 350), colors.downColor);
    EXPECT_EQ(image.pixel(97, 60), kGreyGround);
    EXPECT_EQ(image.pixel(150, 200), kGreyGround);
    const auto shape = renderer.candleShapeOf(falling, 200.5);
    ASSERT_TRUE(shape.has_value());
    EXPECT_EQ(shape->body, QRectF(QPointF(196.25, 105), QPointF(204.75, 305)));
}

TEST(MainRendererTest, MaLinesOnTheirComputedY)
{
    const ChartColors colors;
    MainRenderer renderer = makeRenderer();
    KLineEntity last = candle(100, 100, 100, 100);
    KLineEntity cur = last;
    // MA0 at 99.75 (y 205.5: one full pixel row), MA1 at 49.75 (y 305.5);
    // MA2's previous value is 0 so it draws nothing, MA3 is past the
    // limit of three lines.
    last.maValues = std::vector<double>{99.75, 49.75, 0, 149.75};
    cur.maValues = std::vector<double>{99.75, 49.75, 19.75, 149.75};
    const QImage image = render(renderer, {{last, cur, 300, 400}}, u"ma_lines"_s);
    EXPECT_EQ(image.pixel(350, 205), colors.firstMaColor);
    EXPECT_EQ(image.pixel(350, 305), colors.secondMaColor);
    EXPECT_EQ(image.pixel(350, 105), kGreyGround);
    EXPECT_EQ(image.pixel(350, 200), kGreyGround);
}

TEST(MainRendererTest, BollLinesSkipZeroPreviousValues)
{
    const ChartColors colors;
    RendererSetup setup;
    setup.state = MainState::BOLL;
    MainRenderer renderer = makeRenderer(setup);
    KLineEntity last = candle(100, 100, 100, 100);
    KLineEntity cur = last;
    std::tie(last.bollUpper, last.bollMiddle, last.bollLower) = std::tuple(149.75, 99.75, 0.0);
    std::tie(cur.bollUpper, cur.bollMiddle, cur.bollLower) = std::tuple(149.75, 99.75, 49.75);
    const QImage image = render(renderer, {{last, cur, 300, 400}}, u"boll_lines"_s);
    EXPECT_EQ(image.pixel(350, 105), colors.secondMaColor);
    EXPECT_EQ(image.pixel(350, 205), colors.firstMaColor);
    EXPECT_EQ(image.pixel(350, 305), kGreyGround);
}

TEST(MainRendererTest, BollOverlayBandNeedsBothBandsOnBothCandles)
{
    RendererSetup setup;
    setup.state = MainState::NONE;
    MainRenderer renderer = makeRenderer(setup);
    KLineEntity first = candle(100, 100, 100, 100);
    KLineEntity second = first;
    KLineEntity third = first;
    // Upper at 150 (y 105), middle at 100 (y 205), lower at 50 (y 305).
    setBoll(first, 150, 100, 50);
    setBoll(second, 150, 100, 50);
    setBoll(third, 150, 100, 50);
    // The second segment's previous candle has no lower band.
    KLineEntity noLower = second;
    setBoll(noLower, 150, 100, std::nullopt);
    const QImage image = render(renderer, {{first, second, 100, 200}, {noLower, third, 300, 400}}, u"boll_overlay"_s);
    // Band of the first segment: red at alpha 26 over the background.
    const QColor band = image.pixelColor(150, 150);
    EXPECT_NEAR(band.red(), (255 * 26 + 0x10 * 229) / 255, 2);
    EXPECT_NEAR(band.green(), 0x10 * 229 / 255, 2);
    EXPECT_EQ(image.pixel(350, 150), kGreyGround);
    // Lines of width 3 in both segments, the one without a previous lower
    // value has no lower line.
    for (int x : {150, 350}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(image.pixel(x, 105), 0xffff0000u);
        EXPECT_EQ(image.pixel(x, 204), 0xff00ff00u);
    }
    EXPECT_EQ(image.pixel(150, 305), 0xff0000ffu);
    EXPECT_EQ(image.pixel(350, 305), kGreyGround);
}

// A time line 4 px wide without averages.
RendererSetup lineSetup()
{
    RendererSetup setup;
    setup.isLine = true;
    setup.state = MainState::NONE;
    setup.style.lineStrokeWidth = 4;
    setup.style.maxLineStrokeWidth = 4;
    return setup;
}

TEST(MainRendererTest, LineModeStartsTheFirstSegmentAtTheLeftEdge)
{
    const ChartColors colors;
    const RendererSetup setup = lineSetup();
    MainRenderer renderer = makeRenderer(setup);
    // Close 100: the line runs along y 205, 4 px wide.
    const KLineEntity flat = candle(100, 100, 100, 100);
    const QImage image = render(renderer, {{flat, flat, 200, 200}}, u"line_mode"_s);
    EXPECT_EQ(image.pixel(1, 205), colors.lineColor);
    EXPECT_EQ(image.pixel(100, 205), colors.lineColor);
    // Below the line the gradient fill, above it the background; nothing
    // past the candle.
    EXPECT_NE(image.pixel(100, 300), kGreyGround);
    EXPECT_EQ(image.pixel(100, 150), kGreyGround);
    EXPECT_EQ(image.pixel(300, 300), kGreyGround);
}

// In a batch the time line is collected and painted once the batch ends:
// segments that meet are one run, and a run that stops leaves the gap to
// the next one unfilled; the runs look as the segments drawn one by one.
TEST(MainRendererTest, ABatchedLinePaintsItsRunsAtTheEndAndLeavesTheGapsBetweenThem)
{
    const ChartColors colors;
    const RendererSetup setup = lineSetup();
    // Close 100 runs along y 205, close 150 along y 105.
    const KLineEntity low = candle(100, 100, 100, 100);
    const KLineEntity high = candle(150, 150, 150, 150);
    const std::vector<Segment> segments{{low, low, 20, 60}, {low, high, 60, 100}, {high, high, 100, 140},
                                        {low, low, 300, 340}, {low, low, 340, 380}};
    MainRenderer oneByOne = makeRenderer(setup);
    const QImage drawn = render(oneByOne, segments, u"line_segments"_s);

    MainRenderer batched = makeRenderer(setup);
    QImage image = test::blankImage(500, 410, kGreyGround);
    {
        QPainter painter(&image);
        batched.beginInkBatch();
        for (const Segment &segment : segments)
            batched.drawChart(segment.last, segment.cur, painter, segment.lastX, segment.curX);
        EXPECT_EQ(image.pixel(40, 205), kGreyGround) << "nothing before the batch ends";
        batched.flushInk(painter);
    }
    test::keepImage(image, u"line_batched"_s);
    for (const QPoint at : {QPoint(40, 205), QPoint(120, 105), QPoint(320, 205), QPoint(360, 205)})
        EXPECT_EQ(image.pixel(at), colors.lineColor) << at.x();
    // Under each run the fill, as drawn one by one; between them and past
    // the last nothing.
    for (const QPoint at : {QPoint(40, 300), QPoint(120, 300), QPoint(320, 300), QPoint(360, 300)})
        EXPECT_EQ(image.pixel(at), drawn.pixel(at)) << at.x();
    EXPECT_NE(image.pixel(320, 300), kGreyGround);
    for (const QPoint at : {QPoint(220, 300), QPoint(220, 205), QPoint(450, 300), QPoint(120, 60)})
        EXPECT_EQ(image.pixel(at), kGreyGround) << at.x();
}

TEST(MainRendererTest, GridHasColumnsPlusOneVerticalLines)
{
    MainRenderer renderer = makeRenderer();
    QImage image(500, 410, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgba(kGreyGround));
    {
        QPainter painter(&image);
        renderer.drawGrid(painter, 4, 4);
    }
    // Vertical lines at 0, 125, 250, 375 and 500 (the last one past the
    // canvas); rows at 30, 132.5, 235, 337.5 and 440.
    for (int x : {0, 125, 250, 375}) {
        SCOPED_TRACE(x);
        EXPECT_NE(image.pixel(x, 80), kGreyGround);
        EXPECT_EQ(image.pixel(x + 60, 80), kGreyGround);
    }
    EXPECT_NE(image.pixel(60, 30), kGreyGround);
    EXPECT_EQ(image.pixel(60, 80), kGreyGround);
    // The vertical lines start a third of the header below the top.
    EXPECT_EQ(image.pixel(125, 5), kGreyGround);
}

std::vector<int> inkedColumns(const QImage &image, int top, int bottom)
{
    return test::inkedColumns(image, top, bottom, kGreyGround);
}

TEST(MainRendererTest, PriceLabelsSitOnTheirSide)
{
    for (VerticalTextAlignment alignment : {VerticalTextAlignment::left, VerticalTextAlignment::right}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        RendererSetup setup;
        setup.alignment = alignment;
        MainRenderer renderer = makeRenderer(setup);
        QImage image(500, 470, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor::fromRgba(kGreyGround));
        {
            QPainter painter(&image);
            renderer.drawVerticalText(painter, chartTextStyle(0xffffffff), 4);
        }
        // The top label hangs below y 30, the header band.
        const std::vector<int> columns = inkedColumns(image, 30, 45);
        ASSERT_FALSE(columns.empty());
        if (alignment == VerticalTextAlignment::right) {
            EXPECT_GE(columns.front(), 440);
            EXPECT_GE(columns.back(), 490);
        } else {
            EXPECT_LE(columns.front(), 3);
            EXPECT_LE(columns.back(), 60);
        }
        EXPECT_TRUE(inkedColumns(image, 0, 29).empty());
    }
}

TEST(MainRendererTest, APriceLabelUnderTheLastPriceBoxIsLeftOut)
{
    const MainRenderer renderer = makeRenderer();
    const ChartTextStyle style = chartTextStyle(0xffffffff);
    const std::vector<MainRenderer::PriceLabel> labels = renderer.priceLabels(style, 4);
    ASSERT_EQ(labels.size(), 5u);
    const auto painted = [&](const std::optional<QRectF> &cover) {
        QImage image(500, 470, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor::fromRgba(kGreyGround));
        QPainter painter(&image);
        MainRenderer fresh = makeRenderer();
        fresh.drawVerticalTextClearOf(painter, style, 4, cover);
        return image;
    };
    const auto inkedIn = [](const QImage &image, const QRectF &box) {
        return !inkedColumns(image, int(box.top()), int(box.bottom())).empty();
    };
    // A box over the middle label, reaching a little into it from below.
    const QRectF middle = labels[2].box;
    const QRectF cover(middle.left(), middle.bottom() - 2, middle.width(), middle.height());
    const QImage covered = painted(cover);
    EXPECT_FALSE(inkedIn(covered, middle));
    for (std::size_t i : {0u, 1u, 3u, 4u})
        EXPECT_TRUE(inkedIn(covered, labels[i].box)) << i;
    EXPECT_TRUE(inkedIn(painted(std::nullopt), middle));
}

TEST(MainRendererTest, InALowPaneALabelThatWouldMeetTheOneAboveIsLeftOut)
{
    const ChartTextStyle style = chartTextStyle(0xffffffff);
    // Rows of 100, 24 and 16 px: the top label hangs below its line and
    // the next sits above its own, so at 16 px the two would overlap.
    for (const auto &[paneHeight, rows, kept] : {std::tuple{410.0, 4, 5u}, {126.0, 4, 5u}, {94.0, 4, 4u}}) {
        SCOPED_TRACE(paneHeight);
        const MainRenderer renderer(QRectF(0, 0, 500, paneHeight), MainState::MA, false, 2, ChartStyle{}, 200, 0, 30,
                                    1.0, ChartColors{}, VerticalTextAlignment::right, {5, 10, 20, 30},
                                    {true, true, true, true});
        const std::vector<MainRenderer::PriceLabel> labels = renderer.priceLabels(style, rows);
        EXPECT_EQ(labels.size(), kept);
        for (std::size_t i = 1; i < labels.size(); ++i)
            EXPECT_FALSE(labels[i - 1].box.intersects(labels[i].box)) << i;
        ASSERT_FALSE(labels.empty());
        EXPECT_DOUBLE_EQ(labels.front().box.top(), 30); // the top label is kept
    }
}

} // namespace
} // namespace tavrin
