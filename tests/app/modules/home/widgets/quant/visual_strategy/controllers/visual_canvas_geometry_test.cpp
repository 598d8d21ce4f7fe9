/*
 * Checks the canvas arithmetic with plain numbers and no widgets: fitting, zooming and panning a
 * view transform, and the places of cards, ports and wires. A transform maps a scene point p to p
 * * scale + offset, and the expected offsets follow from that. The limits differ by operation: fit
 * stays between 0.25 and 1.25, while zoom may go up to 1.75.
 */
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_canvas_geometry.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using G = VisualCanvasGeometry;

// Besides scale and offset, this demands equal scale on both axes and no rotation or shear. The
// offsets get a small tolerance because they come from several roundings.
void expectTransform(const QTransform &actual, double scale, double dx, double dy)
{
    EXPECT_DOUBLE_EQ(actual.m11(), scale);
    EXPECT_DOUBLE_EQ(actual.m22(), scale);
    EXPECT_DOUBLE_EQ(actual.m12(), 0);
    EXPECT_DOUBLE_EQ(actual.m21(), 0);
    EXPECT_NEAR(actual.dx(), dx, 1e-9);
    EXPECT_NEAR(actual.dy(), dy, 1e-9);
}

TEST(VisualCanvasGeometry, FitCentresTheBoundsWithinItsScaleLimits)
{
    struct Case {
        const char *name;
        QSizeF viewport;
        QRectF bounds;
        double scale, dx, dy;
    };
    const Case cases[] = {
        // The empty draft's box exactly fills a viewport of 1.25 times its size.
        {"empty draft", {1000, 500}, {0, 0, 800, 400}, 1.25, 0, 0},
        {"height bound", {400, 400}, {0, 0, 800, 400}, 0.5, 0, 100},
        // One node at (10, 10): bounds -20, -40 to 190, 160; far smaller than
        // the viewport, so the fit stops at 125 %.
        {"capped at 125 %", {1000, 800}, {-20, -40, 210, 200}, 1.25, 393.75, 325},
        {"never below 25 %", {100, 100}, {0, 0, 800, 400}, 0.25, -50, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QTransform> fitted = G::fit(c.viewport, c.bounds);
        ASSERT_TRUE(fitted);
        expectTransform(*fitted, c.scale, c.dx, c.dy);
    }
    // A viewport with a zero or negative side has no fit, so callers have to handle an empty
    // result, for instance before the first layout.
    EXPECT_FALSE(G::fit({0, 300}, {0, 0, 800, 400}));
    EXPECT_FALSE(G::fit({300, -1}, {0, 0, 800, 400}));
}

// The new offset is anchor - (anchor - offset) * factor. For the centre that is 400 - 400 * 1.2 =
// -80; for the pointer it is 100 - 90 * 1.1 = 1 and 50 - 30 * 1.1 = 17.
TEST(VisualCanvasGeometry, ZoomKeepsTheAnchoredScenePointAndStopsAtBothBounds)
{
    // About the centre of 800 by 600: scene point (400, 300) stays put.
    expectTransform(G::zoom(QTransform(), 1.2, {800, 600}), 1.2, -80, -60);
    // A wheel notch about the pointer at (100, 50) over a panned view: the
    // scene point (90, 30) stays under it.
    expectTransform(G::zoomAt(QTransform(1, 0, 0, 1, 10, 20), 1.1, {100, 50}), 1.1, 1, 17);

    struct Bound {
        double scale, factor, kept;
        const char *label;
    };
    // A step that would pass a bound lands on it instead of being dropped: 1.7 * 1.2 is 2.04, and
    // 1.75 is kept. At a bound, a further step outward changes nothing.
    for (const Bound &b : {Bound{1.75, 1.2, 1.75, "175%"}, Bound{1.75, 1.1, 1.75, "175%"},
                           Bound{0.25, 1 / 1.2, 0.25, "25%"}, Bound{0.25, 1 / 1.1, 0.25, "25%"},
                           Bound{1.7, 1.2, 1.75, "175%"}, Bound{1.0, 1.0, 1.0, "100%"}}) {
        const QTransform zoomed = G::zoom(QTransform(b.scale, 0, 0, b.scale, 0, 0), b.factor, {800, 600});
        EXPECT_DOUBLE_EQ(G::scaleOf(zoomed), b.kept);
        EXPECT_EQ(G::scaleLabel(G::scaleOf(zoomed)), QString::fromLatin1(b.label));
    }
    EXPECT_EQ(G::scaleLabel(1.0 / 1.2), QStringLiteral("83%"));
    // 112.5 rounds up to 113, while 83.33 above rounds down.
    EXPECT_EQ(G::scaleLabel(1.125), QStringLiteral("113%"));
}

// The offsets imply a boundary from -400 to 1800 across and down to 1160. With 800 px at scale 1,
// the left edge stops at offset 400 and the right edge at 800 - 1800 = -1000. In the centred case
// the middle, 700, lies at 175 px, so the offset is 500 - 175 = 325, whatever the drag was.
TEST(VisualCanvasGeometry, PanStaysWithinTheSceneAndItsMargin)
{
    struct Case {
        const char *name;
        QTransform start;
        QPointF delta;
        QSizeF viewport;
        double dx, dy;
    };
    const Case cases[] = {
        {"inside", QTransform(), {-100, -50}, {800, 600}, -100, -50},
        {"left margin", QTransform(), {1000, 0}, {800, 600}, 400, 0},
        {"right margin", QTransform(), {-5000, 0}, {800, 600}, -1000, 0},
        {"bottom margin at 2x", QTransform(1.5, 0, 0, 1.5, 0, 0), {0, -9000}, {800, 600}, 0, -(1160 * 1.5 - 600)},
        // 1000 px at 25 % shows 4000 units, more than the 2200 of the
        // boundary: the boundary is centred.
        {"wider than the boundary", QTransform(0.25, 0, 0, 0.25, 0, 0), {300, 0}, {1000, 600}, 325, 205},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QTransform panned = G::pan(c.start, c.delta, c.viewport);
        EXPECT_NEAR(panned.dx(), c.dx, 1e-9);
        EXPECT_NEAR(panned.dy(), c.dy, 1e-9);
        EXPECT_DOUBLE_EQ(G::scaleOf(panned), G::scaleOf(c.start));
    }
}

// The card is inset by 7 on both sides of its slot, so 150 becomes 136. Ports start 40 below the
// top, at the slot's outer edges: the output port begins at 35 + 150 - 16 = 169 and its centre is
// at 177, 280.
TEST(VisualCanvasGeometry, PortsCardsAndWiresLieWhereTheCardsPutThem)
{
    const VisualPoint at{35, 230};
    EXPECT_EQ(G::slot(at), QRectF(35, 230, 150, 100));
    EXPECT_EQ(G::card(at), QRectF(42, 230, 136, 100));
    EXPECT_EQ(G::inputPort(at), QRectF(35, 270, 16, 20));
    EXPECT_EQ(G::outputPort(at), QRectF(169, 270, 16, 20));
    EXPECT_EQ(G::inputPort(at).center(), G::inputCentre(at));
    EXPECT_EQ(G::outputPort(at).center(), G::outputCentre(at));
    EXPECT_EQ(G::outputCentre(at), QPointF(177, 280));
    EXPECT_FALSE(G::hasInputPort(VisualNodeKind::bars));
    EXPECT_TRUE(G::hasOutputPort(VisualNodeKind::bars));
    EXPECT_TRUE(G::hasInputPort(VisualNodeKind::order));
    EXPECT_FALSE(G::hasOutputPort(VisualNodeKind::order));
    for (VisualNodeKind kind : {VisualNodeKind::ema, VisualNodeKind::condition, VisualNodeKind::signal}) {
        EXPECT_TRUE(G::hasInputPort(kind));
        EXPECT_TRUE(G::hasOutputPort(kind));
    }

    // Handles: 40 to the right gives 35; 200 to the left gives 90, and the
    // curve loops out to the right of its start.
    EXPECT_DOUBLE_EQ(G::handleLength({100, 50}, {140, 50}), 35);
    // Both lengths fit the larger of 35 and 0.45 times the horizontal distance: 40 gives 18,
    // raised to 35, and 200 gives 90. The vertical 30 does not count.
    EXPECT_DOUBLE_EQ(G::handleLength({300, 50}, {100, 80}), 90);
    const QPainterPath loop = G::wire({300, 50}, {100, 80});
    EXPECT_GT(loop.boundingRect().right(), 300);
    EXPECT_LT(loop.boundingRect().left(), 100);
    for (const auto &[start, end] : {std::pair{QPointF(300, 50), QPointF(100, 80)}, std::pair{QPointF(0, 0), QPointF(500, 400)},
                                     std::pair{QPointF(10, 300), QPointF(30, 20)}}) {
        const QRectF bounds = G::wireBounds(start, end);
        // The bounds have to exceed the bare curve by 0.75 on every side, which leaves room for a
        // stroke up to 1.5 wide; tighter bounds would cut its edge when used for repainting.
        EXPECT_TRUE(bounds.contains(G::wire(start, end).boundingRect().adjusted(-0.75, -0.75, 0.75, 0.75)));
    }
}

} // namespace
} // namespace tavrin
