#include "candlegraph/renderer/chart_image_fills.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace tavrin {

std::optional<ChartImageFills> ChartImageFills::of(QPainter &canvas)
{
    if (!canvas.isActive() || !canvas.paintEngine() || canvas.paintEngine()->type() != QPaintEngine::Raster)
        return std::nullopt;
    QPaintDevice *device = canvas.device();
    if (!device || device->devType() != QInternal::Image)
        return std::nullopt;
    auto *image = static_cast<QImage *>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    // An image being painted holds its pixels alone (a copy taken meanwhile
    // is a deep one), so `bits()` is the canvas's own buffer.
    if (image->devicePixelRatio() != 1.0)
        return std::nullopt;
    if (!canvas.combinedTransform().isIdentity() || canvas.opacity() != 1.0)
        return std::nullopt;
    const QPainter::CompositionMode mode = canvas.compositionMode();
    if (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source)
        return std::nullopt;
    ChartImageFills fills(*image);
    const QRect bounds = image->rect();
    if (canvas.hasClipping()) {
        for (const QRect &rect : canvas.clipRegion().intersected(bounds))
            fills.open_.push_back(rect);
    } else {
        fills.open_.push_back(bounds);
    }
    return fills;
}

void ChartImageFills::fill(const std::vector<QRect> &rects, quint32 color)
{
    uchar *const bits = image_->bits();
    const qsizetype stride = image_->bytesPerLine();
    // One colour: the order of the rectangles does not show. A bar a pixel
    // wide is written down its column; the bars beside it share its lines
    // of memory, which are still at hand when their turn comes.
    for (const QRect &open : open_) {
        for (const QRect &rect : rects) {
            const QRect part = rect.intersected(open);
            if (part.isEmpty())
                continue;
            uchar *row = bits + stride * part.top() + qsizetype(part.left()) * qsizetype(sizeof(quint32));
            const int width = part.width();
            for (int y = part.top(); y <= part.bottom(); ++y, row += stride) {
                auto *const line = reinterpret_cast<quint32 *>(row);
                if (width == 1)
                    *line = color;
                else
                    std::fill_n(line, width, color);
            }
        }
    }
}

} // namespace tavrin
