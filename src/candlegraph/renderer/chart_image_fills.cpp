#include "candlegraph/renderer/chart_image_fills.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <utility>

namespace tavrin {

ChartImageFills::ChartImageFills(QImage &image)
    : bits_(image.bits()), stride_(image.bytesPerLine()), size_(image.size())
{
}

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

void ChartImageFills::clipped(const std::vector<QRect> &rects, std::vector<QRect> &parts) const
{
    for (const QRect &open : open_) {
        for (const QRect &rect : rects) {
            // Most lie wholly inside: kept as they are, without the
            // intersection's call.
            if (rect.left() >= open.left() && rect.right() <= open.right() && rect.top() >= open.top() &&
                rect.bottom() <= open.bottom() && !rect.isEmpty()) {
                parts.push_back(rect);
                continue;
            }
            const QRect part = rect.intersected(open);
            if (!part.isEmpty())
                parts.push_back(part);
        }
    }
}

void ChartImageFills::fillPartRows(const QRect &part, int top, int bottom, quint32 color, uchar *origin) const
{
    uchar *row = (origin ? origin : bits_) + stride_ * top + qsizetype(part.left()) * qsizetype(sizeof(quint32));
    const int width = part.width();
    for (int y = top; y <= bottom; ++y, row += stride_) {
        auto *const line = reinterpret_cast<quint32 *>(row);
        if (width == 1)
            *line = color;
        else
            std::fill_n(line, width, color);
    }
}

void ChartImageFills::fill(const std::vector<QRect> &rects, quint32 color)
{
    const auto fillRows = [this, color](const QRect &part, int top, int bottom) {
        fillPartRows(part, top, bottom, color);
    };
    // One colour: the order of the rectangles does not show. They are
    // written a band of rows at a time: a bar a pixel wide written down its
    // whole height asks for a new page of memory every row, more pages than
    // the processor keeps at hand, and the bars beside it ask for them again.
    constexpr int kBandRows = 16;
    std::vector<QRect> parts;
    std::vector<int> bandStart;
    std::vector<int> bandNext;
    std::vector<std::size_t> byBand;
    for (const QRect &open : open_) {
        parts.clear();
        for (const QRect &rect : rects) {
            const QRect part = rect.intersected(open);
            if (!part.isEmpty())
                parts.push_back(part);
        }
        if (parts.empty())
            continue;
        // The parts listed by each band of rows they reach (rows inside the
        // image, so never negative), bands in order.
        const int firstBand = open.top() / kBandRows;
        const auto bandsOf = [firstBand](const QRect &part) {
            return std::pair{part.top() / kBandRows - firstBand, part.bottom() / kBandRows - firstBand};
        };
        const int bands = open.bottom() / kBandRows - firstBand + 1;
        bandStart.assign(std::size_t(bands) + 1, 0);
        for (const QRect &part : parts) {
            const auto [low, high] = bandsOf(part);
            for (int band = low; band <= high; ++band)
                ++bandStart[std::size_t(band) + 1];
        }
        for (std::size_t band = 0; band < std::size_t(bands); ++band)
            bandStart[band + 1] += bandStart[band];
        byBand.resize(std::size_t(bandStart.back()));
        bandNext.assign(bandStart.begin(), bandStart.end() - 1);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const auto [low, high] = bandsOf(parts[i]);
            for (int band = low; band <= high; ++band)
                byBand[std::size_t(bandNext[std::size_t(band)]++)] = i;
        }
        for (int band = 0; band < bands; ++band) {
            const int bandTop = (band + firstBand) * kBandRows;
            const int bandBottom = bandTop + kBandRows - 1;
            for (int k = bandStart[std::size_t(band)]; k < bandStart[std::size_t(band) + 1]; ++k) {
                const QRect &part = parts[byBand[std::size_t(k)]];
                fillRows(part, std::max(part.top(), bandTop), std::min(part.bottom(), bandBottom));
            }
        }
    }
}

} // namespace tavrin
