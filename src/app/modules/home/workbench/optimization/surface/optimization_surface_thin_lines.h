#pragma once

#include "app/modules/home/workbench/optimization/surface/optimization_surface_pixels.h"

#include <QPen>
#include <QPointF>

#include <optional>

class QPainter;

namespace tavrin {

// Draws antialiased polylines of a pen up to a pixel and a half wide, as a
// painter strokes them with flat caps: a pixel wide or thinner as a line
// split between the two pixels nearest it, wider each pixel taking the
// colour by the share of it the stroke covers. On the pixels of an
// image (see OptimizationSurfacePixels) it blends them itself, a fraction
// of what stroking thousands of short segments costs the raster engine;
// anywhere else it asks the painter.
class OptimizationSurfaceThinLines {
public:
    // For the canvas as it is now; the pen's colour may be translucent.
    OptimizationSurfaceThinLines(QPainter &canvas, const QPen &pen);

    void drawPolyline(const QPointF *points, int count);

    bool direct() const noexcept { return pixels_.has_value(); }

private:
    void blendSegment(QPointF from, QPointF to);

    QPainter &canvas_;
    QPen pen_;
    std::optional<OptimizationSurfacePixels> pixels_;
    quint32 premultiplied_ = 0;
    // The stroke's width in device pixels.
    double width_ = 0;
};

} // namespace tavrin
