#pragma once

#include "app/modules/home/workbench/optimization/surface/optimization_surface_pixels.h"

#include <QLineF>
#include <QPen>

#include <optional>

class QPainter;

namespace tavrin {

// Draws lines of a thin pen (under a pixel wide) without antialiasing, one
// pixel wide, as a painter does with antialiasing off. On a 32-bit premultiplied or
// opaque image that the canvas only scales and moves, clipped to at most a
// rectangle, it blends the pixels itself: the raster engine's set-up for
// each short line cost more than the line. Anywhere else it asks the
// painter.
class OptimizationSurfaceHairlines {
public:
    // For the canvas as it is now; the pen's colour may be translucent.
    OptimizationSurfaceHairlines(QPainter &canvas, const QPen &pen);

    void draw(const QLineF *lines, int count);

    // Whether the pixels are blended here rather than by the painter.
    bool direct() const noexcept { return pixels_.has_value(); }

private:
    void blendLine(QPointF from, QPointF to);

    QPainter &canvas_;
    QPen pen_;
    std::optional<OptimizationSurfacePixels> pixels_;
    // The colour premultiplied, and what of the pixel below stays.
    quint32 premultiplied_ = 0;
    quint32 keep_ = 0;
};

} // namespace tavrin
