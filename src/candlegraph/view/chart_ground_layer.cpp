#include "candlegraph/view/chart_ground_layer.h"

#include "candlegraph/renderer/row_bands.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

bool rowOpaque(const QImage &image, int y)
{
    const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    return std::all_of(row, row + image.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; });
}

// The image's see-through rows, one entry per view row of `ratio` image
// rows, in order.
std::vector<int> seeThroughViewRows(const QImage &image, int ratio)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        const int viewRow = y / ratio;
        if ((rows.empty() || rows.back() != viewRow) && !rowOpaque(image, y))
            rows.push_back(viewRow);
    }
    return rows;
}

} // namespace

const QImage &ChartGroundLayer::imageFor(ChartPainter &painter, const ChartPainter::Ground &ground, QSize pixels,
                                         qreal ratio)
{
    if (of_ && *of_ == ground && image_.size() == pixels && image_.devicePixelRatio() == ratio)
        return image_;
    // The view without alpha reads the old image's pixels.
    withoutAlpha_ = QImage();
    image_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(ratio);
    image_.fill(Qt::transparent);
    {
        QPainter canvas(&image_);
        canvas.setRenderHint(QPainter::Antialiasing);
        painter.paintPrepared(canvas, ground.size, ChartPaintArea(),
                              ground.holdsAxisLabels ? ChartLayers::labelledGround : ChartLayers::ground);
    }
    of_ = ground;
    // Where panes meet on a fraction of a pixel, a row of the ground lets
    // some of the canvas through; the rows between are opaque and need no
    // blending.
    const bool wholeRatio = ratio == std::floor(ratio);
    seeThroughRows_ = seeThroughViewRows(image_, wholeRatio ? int(ratio) : 1);
    opaque_ = seeThroughRows_.empty();
    noOpaqueRows_ = !opaque_ && !wholeRatio;
    if (!wholeRatio)
        seeThroughRows_.clear();
    // Opaque pixels read the same without their alpha: the same bytes seen
    // as an image without alpha, for a window's surface (which has none
    // either), are copied into it row by row as they are, where pixels with
    // alpha are blended one by one.
    withoutAlpha_ =
        QImage(image_.constBits(), image_.width(), image_.height(), image_.bytesPerLine(), QImage::Format_RGB32);
    withoutAlpha_.setDevicePixelRatio(ratio);
    return image_;
}

void ChartGroundLayer::paintFrame(QPainter &canvas, ChartPainter &painter, QSize viewSize, const QRegion &region)
{
    const qreal ratio = canvas.device()->devicePixelRatioF();
    const QSize pixels = (QSizeF(viewSize) * ratio).toSize();
    const QSizeF size(viewSize);
    const ChartPainter::Ground ground = painter.groundWithAxisLabels(size);
    imageFor(painter, ground, pixels, ratio);
    // The rows that let some of the canvas through are blended over it, as
    // an image of the panes drawn over that ground would be.
    copyInto(canvas, region, QPainter::CompositionMode_SourceOver);
    canvas.save();
    canvas.setClipRegion(region, Qt::IntersectClip);
    canvas.setRenderHint(QPainter::Antialiasing);
    const ChartPaintArea area(region, QRectF(QPointF(0, 0), size));
    painter.paintPrepared(canvas, size, area, ChartLayers::panesOverGround);
    painter.paintPrepared(canvas, size, area,
                          ground.holdsAxisLabels ? ChartLayers::overlaysOverLabelledGround : ChartLayers::overlays);
    canvas.restore();
}

const QImage &ChartGroundLayer::sourceFor(QPainter &canvas) const
{
    const QPaintEngine *engine = canvas.paintEngine();
    const QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    const bool surfaceWithoutAlpha = device && device->devType() == QInternal::Image &&
                                     static_cast<const QImage *>(device)->format() == QImage::Format_RGB32;
    return surfaceWithoutAlpha && !withoutAlpha_.isNull() ? withoutAlpha_ : image_;
}

void ChartGroundLayer::copyRect(QPainter &canvas, const QImage &opaqueSource, const QRect &part,
                                QPainter::CompositionMode seeThroughMode) const
{
    const qreal ratio = image_.devicePixelRatio();
    const auto draw = [&](int top, int bottom, bool seeThrough) {
        const QRect rows(part.left(), top, part.width(), bottom - top);
        canvas.setCompositionMode(seeThrough ? seeThroughMode : QPainter::CompositionMode_Source);
        canvas.drawImage(rows, seeThrough ? image_ : opaqueSource,
                         QRectF(QPointF(rows.topLeft()) * ratio, QSizeF(rows.size()) * ratio));
    };
    if (noOpaqueRows_) {
        draw(part.top(), part.bottom() + 1, true);
        return;
    }
    // Runs of opaque rows between the see-through ones, each a rectangle.
    int top = part.top();
    const int end = part.bottom() + 1;
    auto next = std::lower_bound(seeThroughRows_.begin(), seeThroughRows_.end(), top);
    while (top < end) {
        if (next == seeThroughRows_.end() || *next >= end) {
            draw(top, end, false);
            return;
        }
        if (*next > top)
            draw(top, *next, false);
        const int seamTop = *next;
        int seamEnd = seamTop + 1;
        for (++next; next != seeThroughRows_.end() && *next == seamEnd && seamEnd < end; ++next)
            ++seamEnd;
        draw(seamTop, seamEnd, true);
        top = seamEnd;
    }
}

void ChartGroundLayer::copyInto(QPainter &canvas, const QRegion &region,
                                QPainter::CompositionMode seeThroughMode) const
{
    const QImage &opaqueSource = sourceFor(canvas);
    canvas.save();
    const int band = int(rowBandHeight(canvas));
    for (const QRect &shown : region) {
        forEachRowBand(shown, band,
                       [&](const QRect &part) { copyRect(canvas, opaqueSource, part, seeThroughMode); });
    }
    canvas.restore();
}

} // namespace tavrin
