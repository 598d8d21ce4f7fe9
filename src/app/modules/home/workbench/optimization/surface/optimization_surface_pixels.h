#pragma once

#include "app/utils/raster_strokes/raster_blend.h"

#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QTransform>
#include <QtGlobal>

#include <optional>

class QPainter;

namespace tavrin {

// The pixels under a canvas that paints into a 32-bit opaque or
// premultiplied image, which it only scales and moves, clipped to at most
// a rectangle. There the surface blends its many small shapes itself: the
// raster engine's set-up for each cost more than its pixels.
struct OptimizationSurfacePixels {
    // The image's pixels, taken once: each row asked for would ask the
    // image whether it is shared.
    quint32 *bits = nullptr;
    qsizetype stride = 0;
    QTransform toDevice;
    // What may change, in device pixels.
    QRect clip;

    // None where the painter must paint.
    static std::optional<OptimizationSurfacePixels> of(QPainter &canvas);

    quint32 &at(int x, int y) const { return bits[y * stride + x]; }
    // A canvas point in device pixels, as toDevice maps it, without a call
    // for each of the picture's many thousand corners.
    QPointF map(QPointF point) const
    {
        return {toDevice.m11() * point.x() + toDevice.dx(), toDevice.m22() * point.y() + toDevice.dy()};
    }

    // The four 8-bit channels of a pixel each times a / 255, rounded as the
    // raster engine rounds.
    static quint32 byteMul(quint32 pixel, quint32 a) { return rasterByteMul(pixel, a); }
    // A premultiplied colour over a pixel.
    static quint32 over(quint32 premultiplied, quint32 pixel) { return rasterOver(premultiplied, pixel); }
};

} // namespace tavrin
