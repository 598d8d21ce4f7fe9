#include "candlegraph/renderer/chart_dash_row.h"

#include "candlegraph/renderer/chart_painter.h"

#include "frame_test_support.h"
#include "painter_test_support.h"
#include "support/stroke_recording_device.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <vector>

namespace tavrin {
namespace {

using namespace test;

// A row of dashes 3 long, 2 apart, across a view 301 wide.
std::vector<QRectF> dashesAt(double top, double thickness)
{
    std::vector<QRectF> dashes;
    for (double x = 0; x < 301; x += 5)
        dashes.emplace_back(x, top, 3, thickness);
    return dashes;
}

// A canvas the chart cannot write into itself: a pixmap, over a ground of
// varied pixels so that a blend shows.
QPixmap groundPixmap(qreal ratio)
{
    QImage ground(QSize(320, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < ground.height(); ++y)
        for (int x = 0; x < ground.width(); ++x)
            ground.setPixel(x, y, qRgb(x % 256, (y * 37) % 256, (x * y) % 256));
    QPixmap pixmap = QPixmap::fromImage(ground);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// The dashes drawn as one image are the pixels the canvas's fill of each
// rectangle gives, opaque or see-through, at pixel ratios 1 and 2; dashes
// off whole device pixels are left to the caller.
TEST(ChartDashRowTest, ADashRowIsTheCanvasFillOfEachDash)
{
    struct Case {
        const char *label;
        qreal ratio;
        quint32 color;
        double top;
        double thickness;
        bool drawn;
    };
    const Case cases[] = {
        {"opaque at 1", 1, 0xff2ebd85, 12, 1, true},
        {"opaque at 2", 2, 0xfff6465d, 12, 2, true},
        {"see-through at 1", 1, 0x80307cf0, 20, 1, true},
        {"see-through at 2", 2, 0x42307cf0, 7, 1, true},
        {"half a pixel down at 1", 1, 0xff2ebd85, 12.5, 1, false},
        {"a quarter pixel down at 2", 2, 0xff2ebd85, 12.25, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<QRectF> dashes = dashesAt(c.top, c.thickness);
        QPixmap row = groundPixmap(c.ratio);
        bool drawn = false;
        {
            QPainter canvas(&row);
            canvas.setRenderHint(QPainter::Antialiasing);
            drawn = drawDashRow(canvas, dashes, c.color);
        }
        EXPECT_EQ(drawn, c.drawn);
        QPixmap filled = groundPixmap(c.ratio);
        if (c.drawn) {
            QPainter canvas(&filled);
            canvas.setRenderHint(QPainter::Antialiasing);
            canvas.setPen(Qt::NoPen);
            canvas.setBrush(QColor::fromRgba(c.color));
            canvas.drawRects(dashes.data(), int(dashes.size()));
        }
        EXPECT_EQ(row.toImage(), filled.toImage());
    }
}

// On a canvas that is not an image (a widget's), the now-price line's
// hundreds of dashes reach the engine as one image, not as a rectangle
// each.
TEST(ChartDashRowTest, TheNowPriceDashesReachACanvasThatIsNoImageAsOneImage)
{
    ChartPainterSetup setup = overlaySetup(frameCandles(20), kBlackGround);
    setup.showNowPrice = true;
    setup.chartStyle.nowPriceDashLength = 2;
    setup.chartStyle.nowPriceDashGap = 3;
    ChartPainter painter(setup);
    StrokeRecordingDevice device(kPainterCanvas.toSize(), Qt::transparent);
    {
        QPainter canvas(&device);
        painter.prepare(kPainterCanvas);
        painter.paintPrepared(canvas, kPainterCanvas, ChartPaintArea(), ChartLayers::overlays);
    }
    // The last price's box is one rectangle; its 200 dashes are none.
    EXPECT_LE(device.rects(), 4);
    EXPECT_EQ(device.images(), 1);
}

} // namespace
} // namespace tavrin
