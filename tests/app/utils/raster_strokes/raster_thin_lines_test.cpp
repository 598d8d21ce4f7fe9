#include "app/utils/raster_strokes/raster_thin_lines.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavrin {
namespace {

constexpr QRgb kThinLinesGround = 0xff161a1e;

int thinLinesChannelGap(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

struct ThinLinesGap {
    int touched = 0;
    // Pixels more than a couple of levels apart.
    int visible = 0;
    int largest = 0;
};

ThinLinesGap thinLinesGap(const QImage &mine, const QImage &painters)
{
    ThinLinesGap out;
    for (int y = 0; y < mine.height(); ++y) {
        for (int x = 0; x < mine.width(); ++x) {
            const QRgb a = mine.pixel(x, y);
            const QRgb b = painters.pixel(x, y);
            out.touched += a != kThinLinesGround || b != kThinLinesGround;
            const int gap = thinLinesChannelGap(a, b);
            out.visible += gap > 2;
            out.largest = std::max(out.largest, gap);
        }
    }
    return out;
}

QPen thinLinesPen(QRgb color, double width, Qt::PenCapStyle cap)
{
    QPen pen(QColor::fromRgba(color), width);
    pen.setCapStyle(cap);
    return pen;
}

// A moving average's walk: a point a pixel or less apart, up and down.
std::vector<QPointF> averageWalk(double step, double amplitude)
{
    std::vector<QPointF> points;
    for (int i = 0; i < 150; ++i) {
        const double x = 2.3 + i * step;
        points.emplace_back(x, 60 + amplitude * std::sin(i * 0.21) + 0.37 * amplitude * std::sin(i * 1.7));
    }
    return points;
}

// A moving average climbing at about 45 degrees, some steps a little
// steeper and some a little shallower, as a 64th of a pixel tells them apart.
std::vector<QPointF> diagonalWalk()
{
    std::vector<QPointF> points;
    double y = 100.3;
    for (int i = 0; i < 90; ++i) {
        points.emplace_back(3.52 + i * 0.96, y);
        y -= 0.9613 - 0.003 * (i % 3);
    }
    return points;
}

} // namespace

// Thin polylines blended straight into the image give the pixels of the
// painter's own antialiased stroke, to within two levels where a line leaves
// the image: a moving average's walk a pixel or less a step (shallow, steep,
// off the image, moved, along the diagonal, clipped off whole pixels), one of
// long steps in and out of the image, a wave of long segments, lines drawn
// right to left or bottom to top, each cap style, and a pen thinner than a
// pixel.
TEST(RasterThinLines, BlendThePixelsOfThePaintersThinStroke)
{
    struct Case {
        const char *name;
        std::vector<QPointF> points;
        QPen pen;
        QTransform transform;
        // None when empty.
        QRectF clip = {};
    };
    const std::vector<QPointF> wave{{3.2, 30.5},  {15.7, 24.1}, {28.3, 27.9}, {40.6, 12.2},
                                    {52.1, 18.8}, {66.4, 40.3}, {77.2, 33.3}};
    const QRgb gold = 0xffe8b341;
    const std::vector<Case> cases{
        {"walk, square caps", averageWalk(0.96, 20), thinLinesPen(gold, 1, Qt::SquareCap), {}},
        {"walk, flat caps", averageWalk(0.96, 20), thinLinesPen(gold, 1, Qt::FlatCap), {}},
        {"steep walk", averageWalk(0.96, 40), thinLinesPen(gold, 1, Qt::SquareCap), {}},
        {"walk off the image", averageWalk(0.96, 60), thinLinesPen(gold, 1, Qt::SquareCap), {}},
        {"walk along the diagonal", diagonalWalk(), thinLinesPen(gold, 1, Qt::SquareCap), {}},
        {"long steps in and out of the image", averageWalk(7.3, 70), thinLinesPen(gold, 1, Qt::SquareCap),
         QTransform::fromTranslate(-9.6, 0)},
        {"walk moved", averageWalk(0.96, 20), thinLinesPen(gold, 1, Qt::SquareCap),
         QTransform::fromTranslate(-7.3, 2.6)},
        {"wave, square caps", wave, thinLinesPen(0xff8ec7f0, 1, Qt::SquareCap), {}},
        {"wave, flat caps", wave, thinLinesPen(0xff8ec7f0, 1, Qt::FlatCap), {}},
        {"wave, round caps", wave, thinLinesPen(0xff8ec7f0, 1, Qt::RoundCap), {}},
        {"wave, half a pixel, see-through", wave, thinLinesPen(0x998ec7f0, 0.5, Qt::SquareCap), {}},
        {"steep down and up", {{20.3, 1.2}, {24.9, 58.7}, {30.1, 3.3}}, thinLinesPen(gold, 1, Qt::SquareCap), {}},
        {"right to left", {{70.3, 10.2}, {40.9, 18.7}, {10.1, 13.3}}, thinLinesPen(gold, 1, Qt::SquareCap), {}},
        {"bottom to top", {{9, 99.75}, {7, 60.75}, {5, 1.75}}, thinLinesPen(gold, 1, Qt::SquareCap), {}},
        {"clipped on half pixels",
         averageWalk(0.96, 40),
         thinLinesPen(gold, 1, Qt::SquareCap),
         {},
         QRectF(20.5, 30.5, 60.25, 50.75)},
        {"clipped on quarter pixels",
         averageWalk(0.96, 40),
         thinLinesPen(gold, 1, Qt::SquareCap),
         {},
         QRectF(20.25, 30.75, 60.75, 50.25)},
    };
    for (const Case &c : cases) {
        QImage mine(160, 120, QImage::Format_ARGB32_Premultiplied);
        mine.fill(kThinLinesGround);
        QImage painters = mine.copy();
        {
            QPainter canvas(&mine);
            canvas.setRenderHint(QPainter::Antialiasing);
            canvas.setTransform(c.transform);
            if (!c.clip.isEmpty())
                canvas.setClipRect(c.clip);
            RasterThinLines lines(canvas, c.pen);
            ASSERT_TRUE(lines.direct()) << c.name;
            lines.drawPolyline(c.points.data(), int(c.points.size()));
        }
        {
            QPainter canvas(&painters);
            canvas.setRenderHint(QPainter::Antialiasing);
            canvas.setTransform(c.transform);
            if (!c.clip.isEmpty())
                canvas.setClipRect(c.clip);
            canvas.setPen(c.pen);
            canvas.drawPolyline(c.points.data(), int(c.points.size()));
        }
        const ThinLinesGap gap = thinLinesGap(mine, painters);
        EXPECT_GT(gap.touched, 100) << c.name;
        EXPECT_EQ(gap.visible, 0) << c.name;
        EXPECT_LE(gap.largest, 2) << c.name;
    }
}

// Where its pixels would not be the painter's, the painter draws the
// polyline itself: the same picture as the painter's own.
TEST(RasterThinLines, LeaveToThePainterWhatItDrawsOtherwise)
{
    struct Case {
        const char *name;
        QImage::Format format;
        QPen pen;
        QTransform transform;
        bool antialiased;
        double opacity;
    };
    const QPen thin = thinLinesPen(0xffe8b341, 1, Qt::SquareCap);
    QPen dashed = thin;
    dashed.setStyle(Qt::DashLine);
    QPen cosmetic = thin;
    cosmetic.setCosmetic(true);
    const std::vector<Case> cases{
        {"dashed", QImage::Format_ARGB32_Premultiplied, dashed, {}, true, 1},
        {"cosmetic", QImage::Format_ARGB32_Premultiplied, cosmetic, {}, true, 1},
        {"wider with square caps",
         QImage::Format_ARGB32_Premultiplied,
         thinLinesPen(0xffe8b341, 1.3, Qt::SquareCap),
         {},
         true,
         1},
        {"wider than a pixel and a half",
         QImage::Format_ARGB32_Premultiplied,
         thinLinesPen(0xffe8b341, 2, Qt::FlatCap),
         {},
         true,
         1},
        {"scaled unevenly", QImage::Format_ARGB32_Premultiplied, thin, QTransform::fromScale(0.6, 1), true, 1},
        {"rotated", QImage::Format_ARGB32_Premultiplied, thin, QTransform().rotate(10), true, 1},
        {"not antialiased", QImage::Format_ARGB32_Premultiplied, thin, {}, false, 1},
        {"half opacity", QImage::Format_ARGB32_Premultiplied, thin, {}, true, 0.5},
        {"another format", QImage::Format_RGB888, thin, {}, true, 1},
    };
    const std::vector<QPointF> walk = averageWalk(0.96, 20);
    for (const Case &c : cases) {
        QImage mine(160, 120, c.format);
        mine.fill(kThinLinesGround);
        QImage painters = mine.copy();
        const auto prepare = [&c](QPainter &canvas) {
            canvas.setRenderHint(QPainter::Antialiasing, c.antialiased);
            canvas.setTransform(c.transform);
            canvas.setOpacity(c.opacity);
        };
        {
            QPainter canvas(&mine);
            prepare(canvas);
            RasterThinLines lines(canvas, c.pen);
            EXPECT_FALSE(lines.direct()) << c.name;
            lines.drawPolyline(walk.data(), int(walk.size()));
        }
        {
            QPainter canvas(&painters);
            prepare(canvas);
            canvas.setPen(c.pen);
            canvas.drawPolyline(walk.data(), int(walk.size()));
        }
        EXPECT_EQ(mine, painters) << c.name;
    }
}

} // namespace tavrin
