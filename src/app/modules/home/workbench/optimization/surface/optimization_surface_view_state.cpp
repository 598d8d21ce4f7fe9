/*
 * Drag steps add to the angles, while wheel steps multiply the zoom.
 */
#include "app/modules/home/workbench/optimization/surface/optimization_surface_view_state.h"

#include <algorithm>

namespace tavrin {

void OptimizationSurfaceViewState::dragTo(QPointF position)
{
    if (!dragOrigin)
        return;
    const QPointF moved = position - *dragOrigin;
    rotation += moved.x() * 0.009;
    // From 0.76, a move 100 down gives 0.36, held at 0.4.
    elevation = std::clamp(elevation - moved.y() * 0.004, 0.4, 1.15);
    dragOrigin = position;
}

void OptimizationSurfaceViewState::wheel(double verticalDelta)
{
    // 0.92 times 1.08 is 0.9936, so a step each way ends slightly off.
    zoom = std::clamp(zoom * (verticalDelta >= 0 ? 0.92 : 1.08), 0.55, 2.4);
}

void OptimizationSurfaceViewState::reset()
{
    rotation = kRotation;
    elevation = kElevation;
    zoom = kZoom;
}

} // namespace tavrin
