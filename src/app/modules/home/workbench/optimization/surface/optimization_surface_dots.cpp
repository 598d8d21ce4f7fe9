/*
 * Paints sixteen small images of one dot, offset by quarter pixels across and down, and then draws
 * a marker by copying the image nearest to its place. The constructor takes the canvas's device
 * transform, so draw must run under that same transform. draw maps a centre to the device, splits
 * it into a whole pixel and a phase, and maps the stamp's corner back.
 */
#include "app/modules/home/workbench/optimization/surface/optimization_surface_dots.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace tavrin {

std::array<QPointF, 12> OptimizationSurfaceDots::outline(QPointF centre)
{
    std::array<QPointF, 12> points;
    for (size_t k = 0; k < points.size(); ++k) {
        const double angle = 2 * M_PI * double(k) / double(points.size());
        points[k] = centre + QPointF(kRadius * std::cos(angle), kRadius * std::sin(angle));
    }
    return points;
}

OptimizationSurfaceDots::OptimizationSurfaceDots(const QPainter &canvas, const QColor &color)
    : toDevice_(canvas.deviceTransform())
    , fromDevice_(toDevice_.inverted())
{
    // The canvas is only ever scaled and moved: its scale is the device's.
    scale_ = std::abs(toDevice_.m11()) > 0 ? std::abs(toDevice_.m11()) : 1.0;
    // At scale 1 the margin is 3 and the side 8: a dot at phase 3 is centred on 3.75 and ends at
    // 5.75, inside the stamp.
    margin_ = int(std::ceil(kRadius * scale_)) + 1;
    const int side = 2 * margin_ + 2;
    for (int py = 0; py < kPhases; ++py) {
        for (int px = 0; px < kPhases; ++px) {
            QImage stamp(side, side, QImage::Format_ARGB32_Premultiplied);
            stamp.fill(Qt::transparent);
            QPainter painter(&stamp);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.scale(scale_, scale_);
            const QPointF centre((margin_ + double(px) / kPhases) / scale_, (margin_ + double(py) / kPhases) / scale_);
            const std::array<QPointF, 12> dot = outline(centre);
            painter.drawConvexPolygon(dot.data(), int(dot.size()));
            painter.end();
            // With this ratio one stamp pixel covers one device pixel when drawn.
            stamp.setDevicePixelRatio(scale_);
            stamps_[size_t(py * kPhases + px)] = std::move(stamp);
        }
    }
}

void OptimizationSurfaceDots::draw(QPainter &canvas, QPointF centre) const
{
    // The centre on the device in quarter pixels: a whole pixel and a phase.
    const QPointF device = toDevice_.map(centre);
    const auto quarters = [](double v) { return static_cast<long long>(std::llround(v * kPhases)); };
    const long long qx = quarters(device.x());
    const long long qy = quarters(device.y());
    // Rounds down for negatives too: -1 gives pixel -1 and phase 3, where plain division would
    // give pixel 0 and a phase of -1, outside the stamps.
    const auto whole = [](long long q) { return q >= 0 ? q / kPhases : -((-q + kPhases - 1) / kPhases); };
    const long long ix = whole(qx);
    const long long iy = whole(qy);
    const QImage &stamp = stamps_[size_t((qy - iy * kPhases) * kPhases + (qx - ix * kPhases))];
    canvas.drawImage(fromDevice_.map(QPointF(double(ix - margin_), double(iy - margin_))), stamp);
}

} // namespace tavrin
