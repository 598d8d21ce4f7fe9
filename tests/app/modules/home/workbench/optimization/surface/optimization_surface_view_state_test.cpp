/*
 * Checks how wheel and drag input change zoom, rotation and elevation, and what a reset restores.
 * One state carries through the wheel steps into the reset, while each drag case starts fresh.
 */
#include "app/modules/home/workbench/optimization/surface/optimization_surface_view_state.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

TEST(OptimizationSurfaceViewState, WheelDragAndReset)
{
    OptimizationSurfaceViewState state;
    state.wheel(120);
    // A delta of 0 shrinks the zoom like a positive one: 0.92 * 0.92 = 0.8464.
    state.wheel(0);
    EXPECT_NEAR(state.zoom, 0.8464, 1e-12);
    for (int n = 0; n < 40; ++n)
        state.wheel(1);
    EXPECT_DOUBLE_EQ(state.zoom, 0.55);
    for (int n = 0; n < 40; ++n)
        state.wheel(-1);
    EXPECT_DOUBLE_EQ(state.zoom, 2.4);

    struct Drag {
        QPointF to;
        double rotation, elevation;
    };
    // From the first view: right adds 0.9 per 100; down and up stop at the
    // tilt's bounds.
    for (const Drag &d : {Drag{{100, 0}, -0.72 + 0.9, 0.76}, Drag{{0, 100}, -0.72, 0.4}, Drag{{0, -100}, -0.72, 1.15}}) {
        OptimizationSurfaceViewState s;
        s.startDrag({0, 0});
        // At 0.004 per unit, 100 down would reach 0.76 - 0.4 = 0.36 but stops at 0.4; 100 up would
        // reach 1.16 but stops at 1.15.
        s.dragTo(d.to);
        EXPECT_NEAR(s.rotation, d.rotation, 1e-12);
        EXPECT_NEAR(s.elevation, d.elevation, 1e-12);
        EXPECT_EQ(s.dragOrigin, d.to);
        s.endDrag();
        EXPECT_FALSE(s.dragOrigin);
        s.dragTo({500, 500});
        EXPECT_NEAR(s.rotation, d.rotation, 1e-12);
    }
    // A drag counts each step from the one before.
    OptimizationSurfaceViewState steps;
    steps.startDrag({0, 0});
    steps.dragTo({50, 0});
    // Measured from the start, this step would add 0.9 to the 0.45 already there.
    steps.dragTo({100, 0});
    EXPECT_NEAR(steps.rotation, -0.72 + 0.9, 1e-12);

    state.hoveredPointId = u"p"_s;
    state.rotation = 3;
    state.elevation = 0.5;
    state.reset();
    EXPECT_EQ(state.rotation, -0.72);
    EXPECT_EQ(state.elevation, 0.76);
    EXPECT_EQ(state.zoom, 1);
    EXPECT_EQ(state.hoveredPointId, u"p"_s);
}

} // namespace
} // namespace tavrin
