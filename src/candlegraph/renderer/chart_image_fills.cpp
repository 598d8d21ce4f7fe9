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
    clipped_.clear();
    for (const QRect &open : open_) {
        for (const QRect &rect : rects) {
            const QRect part = rect.intersected(open);
            if (!part.isEmpty())
                clipped_.push_back(part);
        }
    }
    if (clipped_.empty())
        return;
    // A sweep down the rows: each rectangle joins the active runs at its top
    // row and leaves after its bottom one, and every row writes its runs.
    const int height = image_->height();
    firstByTop_.assign(std::size_t(height), -1);
    nextByTop_.resize(clipped_.size());
    int top = height;
    int bottom = -1;
    for (int i = int(clipped_.size()) - 1; i >= 0; --i) {
        const QRect &rect = clipped_[std::size_t(i)];
        nextByTop_[std::size_t(i)] = firstByTop_[std::size_t(rect.top())];
        firstByTop_[std::size_t(rect.top())] = i;
        top = std::min(top, rect.top());
        bottom = std::max(bottom, rect.bottom());
    }
    uchar *const bits = image_->bits();
    const qsizetype stride = image_->bytesPerLine();
    active_.clear();
    for (int y = top; y <= bottom; ++y) {
        for (int i = firstByTop_[std::size_t(y)]; i >= 0; i = nextByTop_[std::size_t(i)]) {
            const QRect &rect = clipped_[std::size_t(i)];
            active_.push_back({rect.left(), rect.width(), rect.bottom()});
        }
        auto *const line = reinterpret_cast<quint32 *>(bits + stride * y);
        std::size_t count = active_.size();
        for (std::size_t i = 0; i < count;) {
            const Run run = active_[i];
            if (run.width == 1)
                line[run.left] = color;
            else
                std::fill_n(line + run.left, run.width, color);
            // One colour: the order of the runs within a row does not show.
            if (run.bottom <= y)
                active_[i] = active_[--count];
            else
                ++i;
        }
        active_.resize(count);
    }
}

} // namespace tavrin
