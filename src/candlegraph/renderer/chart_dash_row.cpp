#include "candlegraph/renderer/chart_dash_row.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

bool whole(double value) { return value == std::round(value); }

} // namespace

bool drawDashRow(QPainter &canvas, const std::vector<QRectF> &dashes, quint32 color)
{
    if (dashes.empty() || !canvas.isActive())
        return false;
    const QTransform toDevice = canvas.deviceTransform();
    if (toDevice.type() > QTransform::TxScale)
        return false;
    std::vector<QRect> devices;
    devices.reserve(dashes.size());
    QRect bounds;
    for (const QRectF &dash : dashes) {
        const QRectF device = toDevice.mapRect(dash);
        if (!whole(device.left()) || !whole(device.top()) || !whole(device.right()) || !whole(device.bottom()))
            return false;
        const QRect pixels = device.toRect();
        if (pixels.isEmpty())
            continue;
        devices.push_back(pixels);
        bounds |= pixels;
    }
    if (devices.empty())
        return true;
    QImage row(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    row.fill(Qt::transparent);
    const QRgb premultiplied = qPremultiply(color);
    for (const QRect &pixels : devices) {
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(row.scanLine(y - bounds.top()));
            std::fill(line + pixels.left() - bounds.left(), line + pixels.right() - bounds.left() + 1, premultiplied);
        }
    }
    // Device pixel for device pixel: the row's rectangle in the canvas's
    // coordinates.
    canvas.drawImage(toDevice.inverted().mapRect(QRectF(bounds)), row, QRectF(row.rect()));
    return true;
}

} // namespace tavrin
