#include "app/modules/home/workbench/optimization/surface/optimization_surface_pixels.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>

namespace tavrin {

std::optional<OptimizationSurfacePixels> OptimizationSurfacePixels::of(QPainter &canvas)
{
    QPaintDevice *device = canvas.device();
    const QTransform toDevice = canvas.deviceTransform();
    if (!device || device->devType() != QInternal::Image || toDevice.type() > QTransform::TxScale)
        return std::nullopt;
    auto *image = static_cast<QImage *>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    OptimizationSurfacePixels pixels;
    pixels.toDevice = toDevice;
    pixels.clip = image->rect();
    if (canvas.hasClipping()) {
        if (canvas.clipRegion().rectCount() > 1)
            return std::nullopt;
        // The clip in device pixels, from its exact bounds: a band's edge
        // at half a canvas unit is a whole row of a finer device.
        pixels.clip &= toDevice.mapRect(canvas.clipBoundingRect()).toAlignedRect();
    }
    pixels.bits = reinterpret_cast<quint32 *>(image->bits());
    pixels.stride = image->bytesPerLine() / qsizetype(sizeof(quint32));
    return pixels;
}

} // namespace tavrin
