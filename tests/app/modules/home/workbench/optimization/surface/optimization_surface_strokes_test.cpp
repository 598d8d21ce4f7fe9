#include "app/modules/home/workbench/optimization/surface/optimization_surface_dots.h"
#include "app/modules/home/workbench/optimization/surface/optimization_surface_hairlines.h"
#include "app/modules/home/workbench/optimization/surface/optimization_surface_quads.h"
#include "app/modules/home/workbench/optimization/surface/optimization_surface_thin_lines.h"

#include "recording_paint_device.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>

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

// Quads filled straight into the image land on the pixels, in the colour,
// that the painter fills for them without antialiasing: slanted, level,
// thin, on pixel centres, either way round, partly off the canvas, moved
// and clipped as a band is, at a device pixel ratio of 2.
TEST(OptimizationSurfaceQuads, FillTheQuadsThePainterWouldFill)
{
    struct Case {
        const char *name;
        std::array<QPointF, 4> quad;
        double ratio = 1;
        double shift = 0;
        QRectF clip;
    };
    const std::array<QPointF, 4> slanted{QPointF(12.3, 4.1), QPointF(60.7, 11.9), QPointF(52.2, 47.6), QPointF(6.8, 38.4)};
    const std::vector<Case> cases{
        {"slanted", slanted, 1, 0, {}},
        {"reversed", {slanted[3], slanted[2], slanted[1], slanted[0]}, 1, 0, {}},
        {"level", {QPointF(10.25, 10.75), QPointF(50.5, 10.75), QPointF(50.5, 30.5), QPointF(10.25, 30.5)}, 1, 0, {}},
        {"on pixel centres", {QPointF(5.5, 5.5), QPointF(40.5, 5.5), QPointF(40.5, 20.5), QPointF(5.5, 20.5)}, 1, 0, {}},
        {"sliver", {QPointF(3.2, 50.1), QPointF(77.9, 52.3), QPointF(77.9, 53.0), QPointF(3.2, 50.6)}, 1, 0, {}},
        {"a triangle", {QPointF(40, 3), QPointF(70.4, 55.2), QPointF(9.6, 55.2), QPointF(40, 3)}, 1, 0, {}},
        {"off the canvas", {QPointF(-30.5, -12.2), QPointF(50.3, -8.8), QPointF(110.1, 80.7), QPointF(-5.9, 72.4)}, 1, 0, {}},
        {"a band", slanted, 1, 15, QRectF(0, 20, 80, 17)},
        {"twice as fine", slanted, 2, 0, {}},
        {"a fine band", slanted, 2, 10.5, QRectF(0, 10.5, 80, 21)},
    };
    const QColor surface = QColor::fromRgba(0xF7E07A30);
    for (const Case &c : cases) {
        QImage mine = canvasImage(QImage::Format_RGB32, QSize(int(80 * c.ratio), int(60 * c.ratio)));
        mine.setDevicePixelRatio(c.ratio);
        QImage painters = mine.copy();
        const auto prepare = [&c](QPainter &canvas) {
            canvas.translate(0, -c.shift);
            if (!c.clip.isNull())
                canvas.setClipRect(c.clip);
        };
        {
            QPainter canvas(&mine);
            prepare(canvas);
            const std::optional<OptimizationSurfacePixels> pixels = OptimizationSurfacePixels::of(canvas);
            ASSERT_TRUE(pixels) << c.name;
            OptimizationSurfaceQuads(*pixels).fill(c.quad.data(), surface);
        }
        {
            QPainter canvas(&painters);
            prepare(canvas);
            canvas.setPen(Qt::NoPen);
            canvas.setBrush(surface);
            canvas.drawConvexPolygon(c.quad.data(), int(c.quad.size()));
        }
        const Comparison d = compare(mine, painters);
        EXPECT_GT(d.touched, 20) << c.name;
        // An edge through a pixel centre may fall on either side of it.
        EXPECT_LE(d.differing, d.touched / 100 + 2) << c.name << ": " << d.differing << " of " << d.touched;
        EXPECT_LE(d.largest, channelGap(kBackground, qRgb(0xE0, 0x7A, 0x30))) << c.name;
    }
}

// Antialiased, a quad's edge pixels take the share of the colour the
// painter gives them: within two levels for the faint shadow colours and
// within a fifteenth of the colour for an opaque one.
TEST(OptimizationSurfaceQuads, FillSmoothQuadsAsThePainterAntialiasesThem)
{
    struct Case {
        const char *name;
        std::array<QPointF, 4> quad;
        QRgb color;
        int tolerance;
    };
    const std::array<QPointF, 4> floor{QPointF(8.3, 20.6), QPointF(44.1, 3.7), QPointF(75.2, 33.4), QPointF(30.9, 57.8)};
    const std::vector<Case> cases{
        {"a faint floor", floor, 0x1C00040C, 2},
        {"a darker floor", floor, 0x3F00040C, 2},
        {"opaque", floor, 0xFFE07A30, 17},
        {"nearly level edges", {QPointF(2.2, 10.1), QPointF(77.6, 12.4), QPointF(77.1, 40.2), QPointF(2.7, 38.9)}, 0xFFE07A30,
         17},
        // Under a pixel high, the painter's own cover rounds coarser.
        {"thin", {QPointF(5.5, 30.2), QPointF(70.3, 28.9), QPointF(70.3, 29.6), QPointF(5.5, 30.6)}, 0xFFE07A30, 24},
        {"off the canvas", {QPointF(-40.5, -12.2), QPointF(50.3, -18.8), QPointF(120.1, 80.7), QPointF(-5.9, 92.4)},
         0x3F00040C, 2},
    };
    for (const Case &c : cases) {
        QImage mine = canvasImage(QImage::Format_RGB32);
        QImage painters = mine.copy();
        {
            QPainter canvas(&mine);
            const std::optional<OptimizationSurfacePixels> pixels = OptimizationSurfacePixels::of(canvas);
            ASSERT_TRUE(pixels) << c.name;
            OptimizationSurfaceQuads(*pixels).fillSmooth(c.quad.data(), QColor::fromRgba(c.color));
        }
        {
            QPainter canvas(&painters);
            canvas.setRenderHint(QPainter::Antialiasing);
            canvas.setPen(Qt::NoPen);
            canvas.setBrush(QColor::fromRgba(c.color));
            canvas.drawConvexPolygon(c.quad.data(), int(c.quad.size()));
        }
        const Comparison d = compare(mine, painters);
        EXPECT_GT(d.touched, 40) << c.name;
        EXPECT_LE(d.largest, c.tolerance) << c.name;
    }

    // Rings of a shadow, grown about one centre and overlapping, blended in
    // one pass look as the painter's fills one after another.
    std::vector<std::array<QPointF, 4>> rings;
    std::vector<QColor> shades;
    for (int ring = 3; ring >= 0; --ring) {
        const double grow = 1 + 0.09 * ring;
        std::array<QPointF, 4> quad;
        for (size_t i = 0; i < quad.size(); ++i)
            quad[i] = QPointF(40, 31) + (floor[i] - QPointF(40, 31)) * grow;
        rings.push_back(quad);
        shades.push_back(QColor::fromRgba(ring == 0 ? 0x3F00040C : 0x1C00040C));
    }
    QImage mine = canvasImage(QImage::Format_RGB32);
    QImage painters = mine.copy();
    {
        QPainter canvas(&mine);
        const std::optional<OptimizationSurfacePixels> pixels = OptimizationSurfacePixels::of(canvas);
        ASSERT_TRUE(pixels);
        OptimizationSurfaceQuads(*pixels).fillSmoothLayers(rings, shades);
    }
    {
        QPainter canvas(&painters);
        canvas.setRenderHint(QPainter::Antialiasing);
        canvas.setPen(Qt::NoPen);
        for (size_t l = 0; l < rings.size(); ++l) {
            canvas.setBrush(shades[l]);
            canvas.drawConvexPolygon(rings[l].data(), int(rings[l].size()));
        }
    }
    const Comparison d = compare(mine, painters);
    EXPECT_GT(d.touched, 1500);
    EXPECT_LE(d.largest, 3);
}

// A grid of quads meeting edge to edge in a translucent colour covers
// each pixel once: no seam shows the ground, no pixel is blended twice.
TEST(OptimizationSurfaceQuads, NeighboursCoverEachPixelOnce)
{
    const QColor surface = QColor::fromRgba(0xC0E07A30);
    QImage image = canvasImage(QImage::Format_ARGB32_Premultiplied, {120, 90});
    std::vector<QPointF> corners;
    constexpr int kSide = 7;
    for (int r = 0; r < kSide; ++r) {
        for (int k = 0; k < kSide; ++k) {
            // A bent grid: every quad slants a different way.
            corners.emplace_back(8 + 15.3 * k + 2.7 * std::sin(r * 1.3 + k), 6 + 12.1 * r + 2.3 * std::cos(k * 0.9 - r));
        }
    }
    {
        QPainter canvas(&image);
        const std::optional<OptimizationSurfacePixels> pixels = OptimizationSurfacePixels::of(canvas);
        ASSERT_TRUE(pixels);
        const OptimizationSurfaceQuads quads(*pixels);
        for (int r = 0; r + 1 < kSide; ++r) {
            for (int k = 0; k + 1 < kSide; ++k) {
                const std::array<QPointF, 4> quad{corners[size_t(r * kSide + k)], corners[size_t(r * kSide + k + 1)],
                                                  corners[size_t((r + 1) * kSide + k + 1)],
                                                  corners[size_t((r + 1) * kSide + k)]};
                quads.fill(quad.data(), surface);
            }
        }
    }
    QImage once = canvasImage(QImage::Format_ARGB32_Premultiplied, {1, 1});
    once.setPixel(0, 0, OptimizationSurfacePixels::over(OptimizationSurfaceQuads::premultiplied(surface), kBackground));
    const QRgb expected = once.pixel(0, 0);
    // Inside the grid's inner rectangle every pixel is covered.
    int checked = 0;
    for (int y = 12; y < 75; ++y) {
        for (int x = 14; x < 95; ++x) {
            ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 5000);
}

// Thin antialiased polylines blended straight into the image take, pixel
// by pixel, the share of the colour the painter's stroke gives them:
// shallow, steep, diagonal, bent back, off the canvas, in a band, and on a
// finer device.
TEST(OptimizationSurfaceThinLines, BlendTheStrokesThePainterWouldDraw)
{
    struct Case {
        const char *name;
        std::vector<QPointF> points;
        double ratio;
        double shift;
        QRectF clip;
    };
    const std::vector<QPointF> wave{{3.2, 30.5}, {15.7, 24.1}, {28.3, 27.9}, {40.6, 12.2}, {52.1, 18.8}, {66.4, 40.3}, {77.2, 33.3}};
    const std::vector<Case> cases{
        {"a wave", wave, 1, 0, {}},
        {"shallow", {{1.5, 10.25}, {78.5, 14.75}}, 1, 0, {}},
        {"steep", {{20.3, 1.2}, {24.9, 58.7}, {30.1, 3.3}}, 1, 0, {}},
        {"diagonal", {{5, 5}, {55, 55}}, 1, 0, {}},
        {"off the canvas", {{-20.5, 70.2}, {40.4, 30.3}, {110.6, -15.1}}, 1, 0, {}},
        {"a band", wave, 1, 15, QRectF(0, 20, 80, 17)},
        {"twice as fine", wave, 2, 0, {}},
    };
    QPen pen(QColor::fromRgba(0x4A8EC7F0), 0.52);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    for (const Case &c : cases) {
        QImage mine = canvasImage(QImage::Format_RGB32, QSize(int(80 * c.ratio), int(60 * c.ratio)));
        mine.setDevicePixelRatio(c.ratio);
        QImage painters = mine.copy();
        const auto prepare = [&c](QPainter &canvas) {
            canvas.setRenderHint(QPainter::Antialiasing);
            canvas.translate(0, -c.shift);
            if (!c.clip.isNull())
                canvas.setClipRect(c.clip);
        };
        {
            QPainter canvas(&mine);
            prepare(canvas);
            OptimizationSurfaceThinLines lines(canvas, pen);
            ASSERT_TRUE(lines.direct()) << c.name;
            lines.drawPolyline(c.points.data(), int(c.points.size()));
        }
        {
            QPainter canvas(&painters);
            prepare(canvas);
            canvas.setPen(pen);
            canvas.drawPolyline(c.points.data(), int(c.points.size()));
        }
        const Comparison d = compare(mine, painters);
        EXPECT_GT(d.touched, 20) << c.name;
        // Where a line's end or a bend falls the two part a pixel a little
        // differently; a finer device's wider stroke the painter's outline
        // spreads over its edge pixels a little more.
        EXPECT_LE(d.largest, c.ratio > 1 ? 20 : 12) << c.name;
    }

    // Any other device gets the polyline from the painter with the pen.
    RecordingPaintDevice device({80, 60});
    {
        QPainter canvas(&device);
        OptimizationSurfaceThinLines lines(canvas, pen);
        EXPECT_FALSE(lines.direct());
        lines.drawPolyline(wave.data(), int(wave.size()));
    }
    const std::vector<RecordedShape> drawn = device.shapesOf(RecordedShape::Kind::polyline);
    ASSERT_EQ(drawn.size(), size_t(1));
    EXPECT_EQ(drawn[0].pen.color().rgba(), 0x4A8EC7F0u);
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
