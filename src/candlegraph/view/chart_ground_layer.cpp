#include "candlegraph/view/chart_ground_layer.h"

#include "candlegraph/renderer/row_bands.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>

namespace tavrin {

namespace {

bool everyPixelOpaque(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (!std::all_of(row, row + image.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return false;
    }
    return true;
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
    opaque_ = everyPixelOpaque(image_);
    // An opaque ground's pixels read the same without their alpha: the
    // same bytes seen as an image without alpha, for a window's surface
    // (which has none either), are copied into it row by row as they are,
    // where pixels with alpha are blended one by one.
    if (opaque_) {
        withoutAlpha_ = QImage(image_.constBits(), image_.width(), image_.height(), image_.bytesPerLine(),
                               QImage::Format_RGB32);
        withoutAlpha_.setDevicePixelRatio(ratio);
    } else {
        withoutAlpha_ = QImage();
    }
    return image_;
}

void ChartGroundLayer::paintFrame(QPainter &canvas, ChartPainter &painter, QSize viewSize, const QRegion &region)
{
    const qreal ratio = canvas.device()->devicePixelRatioF();
    const QSize pixels = (QSizeF(viewSize) * ratio).toSize();
    const QSizeF size(viewSize);
    const ChartPainter::Ground ground = painter.groundWithAxisLabels(size);
    imageFor(painter, ground, pixels, ratio);
    // An opaque image is copied as it is: none of its pixels blends. Where
    // panes meet on a fraction of a pixel the ground lets some of the canvas
    // through, and is blended over it, as an image of the panes drawn over
    // that ground would be.
    copyInto(canvas, region, opaque_ ? QPainter::CompositionMode_Source : QPainter::CompositionMode_SourceOver);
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

void ChartGroundLayer::copyInto(QPainter &canvas, const QRegion &region, QPainter::CompositionMode mode) const
{
    const QImage &source = sourceFor(canvas);
    const qreal ratio = source.devicePixelRatio();
    canvas.save();
    canvas.setCompositionMode(mode);
    const int band = int(rowBandHeight(canvas));
    for (const QRect &shown : region) {
        forEachRowBand(shown, band, [&](const QRect &part) {
            canvas.drawImage(part, source, QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
        });
    }
    canvas.restore();
}

} // namespace tavrin
