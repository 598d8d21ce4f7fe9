#include "candlegraph/renderer/vol_renderer.h"

#include "pane_image_support.h"
#include "secondary_test_support.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tavrin {
namespace {

using test::kGreyGround;

using namespace Qt::StringLiterals;

// The volume pane 400 wide and 200 high below a header band of 12.
const QRectF kPane(0, 20, 400, 200);
const ChartColors kColors = test::distinctChartColors();

VolRenderer makeRenderer(double max, double min)
{
    return VolRenderer(kPane, 2, ChartStyle{}, kColors, max, min, 12);
}

KLineEntity bar(double open, double close, double vol)
{
    return KLineEntity::fromCustom(0, open, std::max(open, close), std::min(open, close), close, vol);
}

TEST(VolRendererTest, BarsMeasureFromZeroWhileAveragesUseTheRange)
{
    const VolRenderer renderer = makeRenderer(1000, 200);
    // Half-way up the 200 px pane from the bottom at 220.
    EXPECT_DOUBLE_EQ(renderer.getVolY(500), 120);
    EXPECT_DOUBLE_EQ(renderer.getVolY(0), 220);
    // Three eighths of the height above the bottom, over 200 to 1000.
    EXPECT_DOUBLE_EQ(renderer.getY(500), 220 - 75);
    EXPECT_DOUBLE_EQ(renderer.getY(200), 220);
    const auto shape = renderer.volumeBarOf(bar(1, 2, 500), 100);
    ASSERT_TRUE(shape.has_value());
    EXPECT_EQ(*shape, QRectF(QPointF(95.75, 120), QPointF(104.25, 220)));
    EXPECT_FALSE(renderer.volumeBarOf(bar(1, 2, 0), 100).has_value());
}

TEST(VolRendererTest, BarColoursAndAverages)
{
    VolRenderer renderer = makeRenderer(1000, 0);
    // getY maps 1 px per 5 units; the averages lie on pixel centres:
    // 502.5 at y 119.5, 252.5 at y 169.5.
    KLineEntity rising = bar(1, 2, 800);
    KLineEntity flat = bar(2, 2, 600);
    KLineEntity zero = bar(2, 1, 0);
    for (KLineEntity *candle : {&rising, &flat, &zero}) {
        candle->volumeMa5 = 502.5;
        candle->volumeMa10 = 252.5;
    }
    // The previous candle's MA10 of 0 stops that segment.
    KLineEntity noMa10 = flat;
    noMa10.volumeMa10 = 0;
    const QImage image = test::paintedImage(400, 230, kGreyGround, u"volume_pane"_s, [&](QPainter &painter) {
        renderer.drawChart(rising, rising, painter, 50.5, 50.5);
        renderer.drawChart(rising, flat, painter, 50.5, 150.5);
        renderer.drawChart(flat, zero, painter, 150.5, 250.5);
        renderer.drawChart(noMa10, flat, painter, 250.5, 350.5);
    });
    EXPECT_EQ(image.pixel(50, 200), kColors.upColor);
    // Close equal to open: the falling colour.
    EXPECT_EQ(image.pixel(150, 200), kColors.downColor);
    EXPECT_EQ(image.pixel(150, 70), kGreyGround);
    // No bar for a volume of 0, but its averages are drawn.
    EXPECT_EQ(image.pixel(250, 200), kGreyGround);
    EXPECT_EQ(image.pixel(200, 119), kColors.firstMaColor);
    EXPECT_EQ(image.pixel(200, 169), kColors.secondMaColor);
    EXPECT_EQ(image.pixel(300, 119), kColors.firstMaColor);
    EXPECT_EQ(image.pixel(300, 169), kGreyGround);
}

TEST(VolRendererTest, HeaderListsAveragesThatPrintAsMoreThanZero)
{
    struct Case {
        const char *name;
        std::optional<double> ma5;
        std::optional<double> ma10;
        std::vector<std::pair<QString, quint32>> spans;
        double volume = 12345;
    };
    const Case cases[] = {
        {"both",
         12345,
         0.00006,
         {{u"VOL:12.35K    "_s, kColors.volumeColor},
          {u"MA5:12.35K    "_s, kColors.firstMaColor},
          {u"MA10:0.0001    "_s, kColors.secondMaColor}}},
        {"too small and absent", 0.00004, std::nullopt, {{u"VOL:12.35K    "_s, kColors.volumeColor}}},
        {"zero", 0, 1e9, {{u"VOL:12.35K    "_s, kColors.volumeColor}, {u"MA10:1.00B    "_s, kColors.secondMaColor}}},
        // Below ten thousand a volume prints with four decimals, whole
        // share counts included.
        {"small volume", 1250.5, 80, {{u"VOL:1250.0000    "_s, kColors.volumeColor},
                                      {u"MA5:1250.5000    "_s, kColors.firstMaColor},
                                      {u"MA10:80.0000    "_s, kColors.secondMaColor}}, 1250},
    };
    const VolRenderer renderer = makeRenderer(1000, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KLineEntity data = bar(1, 2, c.volume);
        data.volumeMa5 = c.ma5;
        data.volumeMa10 = c.ma10;
        std::vector<std::pair<QString, quint32>> spans;
        for (const ChartTextSpan &span : renderer.headerSpans(data))
            spans.emplace_back(span.text, span.style.color);
        EXPECT_EQ(spans, c.spans);
    }
}

TEST(VolRendererTest, TopLabelAndGrid)
{
    VolRenderer renderer = makeRenderer(25000, 0);
    QImage image = test::paintedImage(400, 230, kGreyGround, u"volume_label"_s, [&](QPainter &painter) {
        renderer.drawVerticalText(painter, chartTextStyle(0xffffffff), 4);
    });
    // "25.00K" in the header band, ending at the right edge.
    test::expectRightAlignedIn400(image, 8, 20, kGreyGround);
    EXPECT_TRUE(test::inkedColumns(image, 30, 230, kGreyGround).empty());

    image = test::paintedImage(400, 230, kGreyGround, u"volume_grid"_s,
                               [&](QPainter &painter) { renderer.drawGrid(painter, 4, 4); });
    // Five columns from the top of the header band; one row at the bottom.
    EXPECT_EQ(test::inkedColumns(image, 100, 101, kGreyGround), test::kFourGridColumnsOf400);
    EXPECT_NE(image.pixel(100, 9), kGreyGround);
    EXPECT_EQ(image.pixel(100, 6), kGreyGround);
    EXPECT_NE(image.pixel(50, 220), kGreyGround);
    EXPECT_EQ(image.pixel(50, 120), kGreyGround);
}

} // namespace
} // namespace tavrin
