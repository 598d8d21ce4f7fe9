/*
 * Checks where a batch of chart shapes puts its ink: first the rounding of a fill to device
 * pixels, then single pixels of a small image. The painting tests add shapes to a batch and hand
 * it to one helper, which flushes it onto a grey ground. Flushing empties the batch, so a second
 * flush of it paints nothing.
 */
#include "candlegraph/renderer/chart_ink_batch.h"

#include "pane_image_support.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <limits>

namespace tavrin {
namespace {

using test::kGreyGround;

constexpr quint32 kBar = 0xff00ff00;
constexpr quint32 kLine = 0xffff0000;
constexpr quint32 kBand = 0x80ffffff;

TEST(ChartInkBatchTest, FillsSnapToWholeDevicePixels)
{
    struct Case {
        const char *name;
        QRectF rect;
        QTransform transform;
        QRect expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The left edge and the width round separately: 10.6 goes to 11 and 1.5 to 2, while rounding
    // both edges (10.6 and 12.1) would leave a width of 1. A positive size below one pixel still
    // gives 1.
    const std::vector<Case> cases{
        {"already whole", QRectF(10, 20, 4, 30), QTransform(), QRect(10, 20, 4, 30)},
        // Bars of one width stay equally wide wherever they start.
        {"fraction at 0.4", QRectF(10.4, 20, 1.5, 30), QTransform(), QRect(10, 20, 2, 30)},
        {"fraction at 0.6", QRectF(10.6, 20, 1.5, 30), QTransform(), QRect(11, 20, 2, 30)},
        {"thinner than a pixel", QRectF(10.2, 20.2, 0.3, 0.3), QTransform(), QRect(10, 20, 1, 1)},
        // Scaled by 2 after a shift of -2.5: 7.5 to 15.5.
        {"chart space", QRectF(5, 20, 4, 10), QTransform::fromTranslate(-2.5, 0).scale(2, 1), QRect(8, 20, 8, 10)},
        {"inverted", QRectF(QPointF(14, 50), QPointF(10, 20)), QTransform(), QRect(10, 20, 4, 30)},
        // A histogram value of 0 has no bar at all.
        {"no height", QRectF(10, 20, 4, 0), QTransform(), QRect()},
        {"not a number", QRectF(10, nan, 4, 30), QTransform(), QRect()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChartInkBatch::snappedFill(c.rect, c.transform), c.expected) << c.name;
}

QImage flushed(ChartInkBatch &batch)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgba(kGreyGround));
    QPainter canvas(&image);
    batch.flush(canvas);
    // The painter must let go of the image before it is returned.
    canvas.end();
    return image;
}

TEST(ChartInkBatchTest, LinesLieOverBandsAndBandsOverBarsWhateverTheOrderOfAdding)
{
    ChartInkBatch batch;
    // Centred on 20.5 with width 1, the line covers exactly row 20, so its pixels keep the pure
    // colour.
    batch.addLine(QLineF(0, 20.5, 40, 20.5), kLine, 1);
    batch.addPolygon(QPolygonF(QRectF(0, 10, 40, 20)), kBand);
    batch.addFill(QRectF(10, 0, 10, 40), kBar);
    const QImage image = flushed(batch);

    EXPECT_EQ(image.pixel(15, 20), kLine);
    // Half white over the green bar gives red near 128 and green 255; a bar on top would leave red
    // at 0.
    const QColor overBar = image.pixelColor(15, 15);
    EXPECT_GT(overBar.red(), 100);
    EXPECT_GT(overBar.green(), 200);
    EXPECT_EQ(image.pixel(15, 35), kBar);
    EXPECT_EQ(image.pixel(30, 35), kGreyGround);
    EXPECT_TRUE(batch.isEmpty());
    // What was flushed is gone.
    EXPECT_EQ(flushed(batch).pixel(15, 35), kGreyGround);
}

TEST(ChartInkBatchTest, SegmentsWithAGapDrawNothingInTheGap)
{
    ChartInkBatch batch;
    batch.addLine(QLineF(0, 10.5, 10, 10.5), kLine, 1);
    batch.addLine(QLineF(10, 10.5, 20, 10.5), kLine, 1);
    // The next candle has no value: the line resumes later.
    batch.addLine(QLineF(30, 10.5, 40, 10.5), kLine, 1);
    const QImage image = flushed(batch);

    for (int x : {2, 10, 18, 35})
        EXPECT_EQ(image.pixel(x, 10), kLine) << x;
    // Joining all the segments into one stroke would ink this pixel.
    EXPECT_EQ(image.pixel(25, 10), kGreyGround);
}

} // namespace
} // namespace tavrin
