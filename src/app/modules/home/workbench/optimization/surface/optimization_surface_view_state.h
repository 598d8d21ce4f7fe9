#pragma once

#include <QPointF>
#include <QString>

#include <optional>

namespace tavrin {

// How the user has turned, tilted and zoomed the surface, and what the
// pointer is over. The view changes it only through these steps.
struct OptimizationSurfaceViewState {
    static constexpr double kRotation = -0.72;
    static constexpr double kElevation = 0.76;
    static constexpr double kZoom = 1;

    // Radians about the vertical axis; unbounded.
    double rotation = kRotation;
    // Radians above the floor, kept in 0.4..1.15 by dragging.
    double elevation = kElevation;
    // Kept in 0.55..2.4.
    double zoom = kZoom;
    // The pointer at the last drag step, while a drag runs.
    std::optional<QPointF> dragOrigin;
    std::optional<QString> hoveredPointId;

    void startDrag(QPointF position) { dragOrigin = position; }
    // Turns by the movement since the last step; nothing without a drag.
    void dragTo(QPointF position);
    void endDrag() { dragOrigin.reset(); }
    // Out for a delta of 0 or more, in for a negative one.
    void wheel(double verticalDelta);
    // Back to the first view; the hovered point stays.
    void reset();
};

} // namespace tavrin
