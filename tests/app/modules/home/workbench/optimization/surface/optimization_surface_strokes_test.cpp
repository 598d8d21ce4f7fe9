#include "app/modules/home/workbench/optimization/surface/optimization_surface_dots.h"
#include "app/modules/home/workbench/optimization/surface/optimization_surface_hairlines.h"

#include "recording_paint_device.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace tavrin {
namespace {

using test::RecordedShape;
using test::RecordingPaintDevice;

constexpr QRgb kBackground = 0xFF09111B;

QImage canvasImage(QImage::Format format, QSize size = {80, 60})
{
    QImage image(size, format);
    image.fill(kBackground);
    return image;
}

int channelGap(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

struct Comparison {
    int touched = 0;
    int differing = 0;
    int largest = 0;
};

Comparison compare(const QImage &mine, const QImage &painters)
{
    Comparison out;
    for (int y = 0; y < mine.height(); ++y) {
        for (int x = 0; x < mine.width(); ++x) {
            const QRgb a = mine.pixel(x, y);
            const QRgb b = painters.pixel(x, y);
            out.touched += a != kBackground || b != kBackground;
            out.differing += a != b;
            out.largest = std::max(out.largest, channelGap(a, b));
        }
    }
    return out;
}

QPen thinPen()
{
    QPen pen(QColor::fromRgba(0x168AD7FF), 0.42);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Lines blended straight into the image land on the pixels the painter
// fills for them without antialiasing, in the same colour; and nothing
// outside the clip changes.
TEST(OptimizationSurfaceHairlines, BlendTheLinesThePainterWouldDraw)
{
    const std::vector<QLineF> lines{{2.3, 5.5, 70.8, 5.5},  {10.5, 2.2, 10.5, 50.9}, {3, 3, 60, 40},
                                    {60, 57, 4.4, 12.1},   {30.2, 55, 35.7, 1.6},   {-20, -10, 100, 70},
                                    {40.25, 30.75, 41.1, 30.9}, {15, 15, 15, 15}};
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage mine = canvasImage(format);
        QImage painters = canvasImage(format);
        {
            QPainter canvas(&mine);
            OptimizationSurfaceHairlines hairlines(canvas, thinPen());
            ASSERT_TRUE(hairlines.direct());
            hairlines.draw(lines.data(), int(lines.size()));
        }
        {
            QPainter canvas(&painters);
            canvas.setPen(thinPen());
            canvas.drawLines(lines.data(), int(lines.size()));
        }
        const Comparison c = compare(mine, painters);
        EXPECT_GT(c.touched, 300);
        // Where a line runs through a pixel corner the two may choose the
        // neighbouring pixel; the colour of a blended pixel is the same.
        EXPECT_LT(c.differing, c.touched / 8) << c.differing << " of " << c.touched;
        EXPECT_LE(c.largest, channelGap(qRgb(0x09, 0x11, 0x1B), mine.pixel(40, 5)) * 2);
        EXPECT_EQ(mine.pixel(40, 5), painters.pixel(40, 5));
        EXPECT_NE(mine.pixel(40, 5), kBackground);
    }

    // Moved and clipped as a band of a picture is: only the band changes.
    QImage band = canvasImage(QImage::Format_RGB32);
    {
        QPainter canvas(&band);
        canvas.translate(0, -20);
        canvas.setClipRect(QRectF(0, 30, 80, 20));
        OptimizationSurfaceHairlines hairlines(canvas, thinPen());
        ASSERT_TRUE(hairlines.direct());
        hairlines.draw(lines.data(), int(lines.size()));
    }
    for (int y = 0; y < band.height(); ++y) {
        if (y >= 10 && y < 30)
            continue;
        for (int x = 0; x < band.width(); ++x)
            EXPECT_EQ(band.pixel(x, y), kBackground) << x << "," << y;
    }

    // Any other device gets the lines from the painter with the pen.
    RecordingPaintDevice device({80, 60});
    {
        QPainter canvas(&device);
        OptimizationSurfaceHairlines hairlines(canvas, thinPen());
        EXPECT_FALSE(hairlines.direct());
        hairlines.draw(lines.data(), int(lines.size()));
    }
    const std::vector<RecordedShape> drawn = device.shapesOf(RecordedShape::Kind::line);
    ASSERT_EQ(drawn.size(), lines.size());
    EXPECT_EQ(drawn[0].pen.color().rgba(), 0x168AD7FFu);
}

// A stamped dot shows the pixels of the antialiased twelve-sided polygon
// it stands for, at whole and fractional positions and at a device pixel
// ratio of 2.
TEST(OptimizationSurfaceDots, StampTheDotsThePainterWouldFill)
{
    const QColor accent = QColor::fromRgba(0xB314A9FF);
    for (const double ratio : {1.0, 2.0}) {
        for (const QPointF centre : {QPointF(20, 20), QPointF(31.25, 17.5), QPointF(44.6, 33.1), QPointF(0.7, 58.2)}) {
            QImage mine = canvasImage(QImage::Format_RGB32, QSize(int(80 * ratio), int(60 * ratio)));
            mine.setDevicePixelRatio(ratio);
            QImage painters = mine.copy();
            {
                QPainter canvas(&mine);
                OptimizationSurfaceDots(canvas, accent).draw(canvas, centre);
            }
            {
                QPainter canvas(&painters);
                canvas.setRenderHint(QPainter::Antialiasing);
                canvas.setPen(Qt::NoPen);
                canvas.setBrush(accent);
                const std::array<QPointF, 12> dot = OptimizationSurfaceDots::outline(centre);
                canvas.drawConvexPolygon(dot.data(), int(dot.size()));
            }
            const Comparison c = compare(mine, painters);
            EXPECT_GT(c.touched, 8 * ratio * ratio) << ratio;
            // An eighth of a pixel at most moves the dot's rim.
            EXPECT_LE(c.largest, 48) << centre.x() << "," << centre.y() << " at " << ratio;
            const QPoint middle = (centre * ratio).toPoint();
            EXPECT_LE(channelGap(mine.pixel(middle), painters.pixel(middle)), 2) << centre.x() << " at " << ratio;
        }
    }
}

} // namespace
} // namespace tavrin
