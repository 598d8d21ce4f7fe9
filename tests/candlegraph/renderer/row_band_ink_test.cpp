#include "candlegraph/renderer/row_band_ink.h"

#include "candlegraph/renderer/chart_image_fills.h"

#include "app/utils/raster_strokes/raster_thin_lines.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace tavrin {
namespace {

constexpr int kBandsWidth = 150;
constexpr int kBandsHeight = 260;

// One step of a frame's direct ink: a fill of one colour or polylines of
// one pen.
struct BandsStep {
    std::vector<QRect> fills = {};
    quint32 color = 0;
    std::vector<std::vector<QPointF>> polylines = {};
    QPen pen = {};
};

QPen bandsPen(quint32 color, double width, Qt::PenCapStyle cap)
{
    QPen pen(QColor::fromRgba(color), width);
    pen.setCapStyle(cap);
    return pen;
}

// A walk a pixel or less a step, steep and shallow, some of it off the image.
std::vector<QPointF> bandsWalk(double startY, double amplitude)
{
    std::vector<QPointF> points;
    for (int i = 0; i < 170; ++i)
        points.emplace_back(-6.3 + i * 0.96, startY + amplitude * std::sin(i * 0.23) + 0.4 * amplitude * std::sin(i * 1.9));
    return points;
}

// A chart frame's steps in its order: the ground (whole rows, or leaving
// some rows as the image had them), the grid, bars over and off the image,
// moving averages of each cap, a wider pen and a see-through one (`walks`
// times, each lower), then bars again over the lines.
std::vector<BandsStep> bandsFrame(bool groundOnEveryRow, int walks)
{
    std::vector<BandsStep> steps;
    steps.push_back({.fills = groundOnEveryRow ? std::vector<QRect>{QRect(0, 0, kBandsWidth, 120),
                                                                    QRect(0, 120, kBandsWidth, kBandsHeight - 120)}
                                               : std::vector<QRect>{QRect(0, 0, kBandsWidth, 100),
                                                                    QRect(0, 140, kBandsWidth, 90),
                                                                    QRect(3, 100, kBandsWidth - 3, 40)},
                     .color = 0xff161a1e});
    std::vector<std::vector<QPointF>> grid;
    for (double y : {10.25, 63.5, 127.0, 191.75})
        grid.push_back({QPointF(0, y), QPointF(kBandsWidth, y)});
    for (double x : {20.5, 77.25, 133.0})
        grid.push_back({QPointF(x, 3), QPointF(x, kBandsHeight - 4)});
    steps.push_back({.polylines = grid, .pen = bandsPen(0xff2a2f36, 0.5, Qt::SquareCap)});
    std::vector<QRect> bars;
    for (int i = 0; i < 80; ++i)
        bars.emplace_back(i * 2 - 4, 20 + (i * 37) % 150, 1 + i % 2, 2 + (i * 13) % 90);
    steps.push_back({.fills = bars, .color = 0xff4daa90});
    for (int walk = 0; walk < walks; ++walk) {
        const double lower = 7.5 * walk;
        steps.push_back({.polylines = {bandsWalk(60 + lower, 55)}, .pen = bandsPen(0xffe8b341, 1, Qt::SquareCap)});
        steps.push_back({.polylines = {bandsWalk(150 + lower, 90), bandsWalk(40 + lower, 70)},
                         .pen = bandsPen(0xff8ec7f0, 1, Qt::FlatCap)});
        steps.push_back({.polylines = {bandsWalk(200 + lower, 30)}, .pen = bandsPen(0xffc15466, 1.3, Qt::FlatCap)});
        steps.push_back({.polylines = {bandsWalk(120 + lower, 120)}, .pen = bandsPen(0x99ffffff, 0.5, Qt::RoundCap)});
    }
    std::vector<QRect> over;
    for (int i = 0; i < 30; ++i)
        over.emplace_back(i * 5, 5 + (i * 53) % 200, 1, 3 + (i * 29) % 60);
    steps.push_back({.fills = over, .color = 0xffc15466});
    return steps;
}

struct BandsCase {
    const char *name;
    int bandRows;
    bool groundOnEveryRow = true;
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    std::function<void(QPainter &)> canvasState = {};
    int walks = 1;
};

// What the image held before the frame: different on every pixel, so a band
// drawn over the wrong pixels shows.
QImage bandsCanvas(QImage::Format format)
{
    QImage image(kBandsWidth, kBandsHeight, format);
    for (int y = 0; y < kBandsHeight; ++y)
        for (int x = 0; x < kBandsWidth; ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, (x + y) % 256));
    return image;
}

QImage bandsPainted(const BandsCase &c, const std::function<void(QPainter &, const BandsStep &)> &draw,
                    const std::function<void()> &finish = {})
{
    QImage image = bandsCanvas(c.format);
    QPainter canvas(&image);
    canvas.setRenderHint(QPainter::Antialiasing);
    if (c.canvasState)
        c.canvasState(canvas);
    for (const BandsStep &step : bandsFrame(c.groundOnEveryRow, c.walks))
        draw(canvas, step);
    if (finish)
        finish();
    canvas.end();
    return image;
}

// Held and drawn band by band, a frame's ground, grid, bars and lines give
// the pixels each step gives drawn at once in turn: on every band's edge
// (bands of one row, of a few, of many shared with the helper thread, one
// band for all), over rows the ground leaves as they were, inside a clip,
// moved into the image, on an image without alpha, and with enough lines
// that the two threads list them by band half and half.
TEST(RowBandInkTest, BandByBandPaintsWhatEachStepPaintsAtOnce)
{
    const std::vector<BandsCase> cases{
        {.name = "one row a band", .bandRows = 1},
        {.name = "eight rows a band", .bandRows = 8},
        {.name = "many bands", .bandRows = 16},
        {.name = "one band", .bandRows = 1024},
        {.name = "rows the ground leaves", .bandRows = 16, .groundOnEveryRow = false},
        {.name = "image without alpha", .bandRows = 16, .format = QImage::Format_RGB32},
        {.name = "clip rectangle", .bandRows = 16, .canvasState = ([](QPainter &canvas) {
             canvas.setClipRect(QRectF(9.5, 30.25, 120.5, 170.75));
         })},
        {.name = "moved and scaled", .bandRows = 16, .canvasState = ([](QPainter &canvas) {
             canvas.translate(3.5, -7.25);
             canvas.scale(0.8, 0.8);
         })},
        {.name = "listed by both threads", .bandRows = 16, .walks = 5},
    };
    for (const BandsCase &c : cases) {
        const QImage atOnce = bandsPainted(c, [](QPainter &canvas, const BandsStep &step) {
            if (!step.fills.empty()) {
                const QTransform transform = canvas.transform();
                canvas.resetTransform();
                std::optional<ChartImageFills> fills = ChartImageFills::of(canvas);
                ASSERT_TRUE(fills.has_value());
                fills->fill(step.fills, step.color);
                canvas.setTransform(transform);
            }
            RasterThinLines lines(canvas, step.pen);
            for (const std::vector<QPointF> &polyline : step.polylines)
                lines.drawPolyline(polyline.data(), int(polyline.size()));
        });
        RowBandInk held(c.bandRows);
        const QImage banded = bandsPainted(
            c,
            [&held](QPainter &canvas, const BandsStep &step) {
                if (!step.fills.empty()) {
                    const QTransform transform = canvas.transform();
                    canvas.resetTransform();
                    std::optional<ChartImageFills> fills = ChartImageFills::of(canvas);
                    ASSERT_TRUE(fills.has_value());
                    held.addFills(*fills, step.fills, step.color);
                    canvas.setTransform(transform);
                }
                if (step.polylines.empty())
                    return;
                RasterThinLines lines(canvas, step.pen);
                ASSERT_TRUE(lines.direct());
                std::vector<QPointF> points;
                std::vector<int> runs;
                for (const std::vector<QPointF> &polyline : step.polylines) {
                    points.insert(points.end(), polyline.begin(), polyline.end());
                    runs.push_back(int(polyline.size()));
                }
                held.addPolylines(lines, points.data(), runs);
            },
            [&held] { held.paint(); });
        EXPECT_TRUE(held.isEmpty()) << c.name;
        EXPECT_NE(atOnce, bandsCanvas(c.format)) << c.name;
        EXPECT_EQ(banded, atOnce) << c.name;
    }
}

} // namespace
} // namespace tavrin
