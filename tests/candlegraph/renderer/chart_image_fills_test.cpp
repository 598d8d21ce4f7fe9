#include "candlegraph/renderer/chart_image_fills.h"
#include "candlegraph/renderer/chart_ink_batch.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace tavrin {
namespace {

constexpr quint32 kFillsGround = 0xff202428;
constexpr quint32 kFillsUp = 0xff4daa90;
constexpr quint32 kFillsDown = 0xffc15466;

struct FillsCase {
    const char *name;
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    double pixelRatio = 1;
    // Set on the canvas before the batch paints.
    std::function<void(QPainter &)> canvasState = {};
    // Whether the fills may go straight into the image.
    bool direct = true;
};

struct FillsBar {
    QRectF rect;
    quint32 color;
};

// Thin bars of two colours side by side and over each other, some past the
// image's edges, as a dense candle pane adds them, and one see-through bar
// that the canvas blends.
std::vector<FillsBar> barsOfTwoColours()
{
    std::vector<FillsBar> bars;
    for (int i = 0; i < 90; ++i) {
        const double x = i * 0.7 - 3;
        const double top = 5 + (i * 37) % 50;
        const quint32 color = (i * 7) % 3 == 0 ? kFillsDown : kFillsUp;
        bars.push_back({QRectF(x, top, 0.5, 3 + (i * 13) % 40), color});
        bars.push_back({QRectF(x + 0.1, top - 4, 0.2, 12), color});
    }
    bars.push_back({QRectF(-10, 60, 100, 10), kFillsDown});
    bars.push_back({QRectF(20, -5, 3, 100), kFillsUp});
    bars.push_back({QRectF(10, 30, 30, 10), 0x80ffffff});
    return bars;
}

QImage paintedImage(const FillsCase &c, const std::function<void(QPainter &)> &paint)
{
    QImage image(64, 72, c.format);
    image.setDevicePixelRatio(c.pixelRatio);
    image.fill(QColor::fromRgba(kFillsGround));
    QPainter canvas(&image);
    if (c.canvasState)
        c.canvasState(canvas);
    paint(canvas);
    canvas.end();
    return image;
}

// Canvas states the fills meet: those they may write straight into and
// those they must leave to the canvas.
std::vector<FillsCase> fillsCases()
{
    return {
        {.name = "plain image"},
        {.name = "image without alpha", .format = QImage::Format_RGB32},
        {.name = "straight alpha", .format = QImage::Format_ARGB32},
        {.name = "clip rectangle", .canvasState = ([](QPainter &canvas) { canvas.setClipRect(QRect(7, 9, 30, 41)); })},
        {.name = "clip region of a partial frame", .canvasState = ([](QPainter &canvas) {
             canvas.setClipRegion(QRegion(3, 0, 5, 72) + QRegion(30, 20, 12, 30));
         })},
        {.name = "source composition", .canvasState = ([](QPainter &canvas) {
             canvas.setCompositionMode(QPainter::CompositionMode_Source);
         })},
        {.name = "half opacity", .canvasState = ([](QPainter &canvas) { canvas.setOpacity(0.5); }), .direct = false},
        {.name = "multiply", .canvasState = ([](QPainter &canvas) {
             canvas.setCompositionMode(QPainter::CompositionMode_Multiply);
         }), .direct = false},
        {.name = "16-bit image", .format = QImage::Format_RGB16, .direct = false},
        {.name = "high density image", .pixelRatio = 2, .direct = false},
    };
}

TEST(ChartImageFillsTest, BatchedFillsPaintWhatTheCanvasFillsEachInTurn)
{
    const std::vector<FillsCase> cases = fillsCases();
    for (const FillsCase &c : cases) {
        const std::vector<FillsBar> bars = barsOfTwoColours();
        const QImage batched = paintedImage(c, [&bars](QPainter &canvas) {
            ChartInkBatch batch;
            for (const FillsBar &bar : bars)
                batch.addFill(bar.rect, bar.color);
            batch.flush(canvas);
        });
        // The same bars, snapped the same way, filled one by one in the
        // order the batch keeps: every bar of a colour before the next one.
        const QImage oneByOne = paintedImage(c, [&bars](QPainter &canvas) {
            std::vector<quint32> order;
            for (const FillsBar &bar : bars) {
                if (std::find(order.begin(), order.end(), bar.color) == order.end())
                    order.push_back(bar.color);
            }
            for (const quint32 color : order) {
                for (const FillsBar &bar : bars) {
                    const QRect device = ChartInkBatch::snappedFill(bar.rect, QTransform());
                    if (bar.color == color && !device.isEmpty())
                        canvas.fillRect(device, QColor::fromRgba(color));
                }
            }
        });
        EXPECT_EQ(batched, oneByOne) << c.name;
        QImage probe(64, 72, c.format);
        probe.setDevicePixelRatio(c.pixelRatio);
        QPainter canvas(&probe);
        if (c.canvasState)
            c.canvasState(canvas);
        EXPECT_EQ(ChartImageFills::of(canvas).has_value(), c.direct) << c.name;
    }
}

} // namespace
} // namespace tavrin
