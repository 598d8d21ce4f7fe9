/*
 * Computes where ports, wires, arrowheads and grid dots lie on the node canvas, from the
 * composition, points or transform passed in, and keeps no state between calls. The wire functions
 * build on each other: `ends` finds the two port points, `path` bends a curve between them,
 * `distanceTo` measures to that curve, and `wireAt` tries the wires one by one with it. Port
 * points are derived from the row index of a port, so they hold only while cards draw their rows
 * in the same order. Lengths are scene units, except that `grid` answers in screen pixels and
 * `fit` takes a viewport size.
 */
#include "app/modules/home/widgets/quant/controllers/composition_canvas_geometry.h"
#include "app/modules/home/widgets/quant/controllers/composition_node_spec.h"

#include "app/modules/home/widgets/quant/composition_labels/quant_composition_labels.h"

#include <QLineF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavrin {

namespace {

// The index of the first port with that name, which is also its row on the card, or -1 when there
// is none.
int indexOfPort(const QList<CompositionPort> &ports, const QString &name)
{
    for (qsizetype i = 0; i < ports.size(); ++i) {
        if (ports[i].name == name)
            return int(i);
    }
    return -1;
}

CompositionSpec specOf(const CompositionNode &node)
{
    return compositionNodeSpec(node);
}

// `fmod` keeps the sign of the value, so a negative rest is moved up by one step: -5 with step 20
// gives 15. The step must be above zero.
double positiveModulo(double value, double step)
{
    const double rest = std::fmod(value, step);
    return rest < 0 ? rest + step : rest;
}

} // namespace

// Ports sit 12 units inside the card's edges, inputs at 12 and outputs at 196 of 208. Row 2 lies
// at 91 + 24 * 2 = 139 below the card's top.
QPointF CompositionCanvasGeometry::inputPoint(const CompositionNode &node, int index)
{
    return {node.position.x + 12, node.position.y + firstPortY + rowHeight * index};
}

QPointF CompositionCanvasGeometry::outputPoint(const CompositionNode &node, int index)
{
    return {node.position.x + 196, node.position.y + firstPortY + rowHeight * index};
}

std::optional<std::pair<QPointF, QPointF>> CompositionCanvasGeometry::ends(const StrategyComposition &composition,
                                                                           const CompositionWire &wire)
{
    const CompositionNode *from = composition.node(wire.from);
    const CompositionNode *to = composition.node(wire.to);
    if (!from || !to)
        return std::nullopt;
    // Outputs are looked up among those the card shows, inputs among those of the node's type. A
    // wire from an output that is not listed therefore has no ends, and the functions below skip
    // it.
    const int a = indexOfPort(QuantCompositionLabels::outputs(composition, *from), wire.output);
    const int b = indexOfPort(specOf(*to).inputs, wire.input);
    if (a < 0 || b < 0)
        return std::nullopt;
    return std::pair{outputPoint(*from, a), inputPoint(*to, b)};
}

// The control points lie `handle` to the right of the start and to the left of the end, so a wire
// leaves an output rightwards and enters an input from the left even when the target card is on
// the left.
QPainterPath CompositionCanvasGeometry::path(QPointF from, QPointF to)
{
    QPainterPath curve(from);
    curve.cubicTo(QPointF(from.x() + handle, from.y()), QPointF(to.x() - handle, to.y()), to);
    return curve;
}

double CompositionCanvasGeometry::distanceTo(const StrategyComposition &composition, const CompositionWire &wire,
                                             QPointF point)
{
    const auto points = ends(composition, wire);
    if (!points)
        return std::numeric_limits<double>::infinity();
    const QPainterPath curve = path(points->first, points->second);
    const double length = curve.length();
    QPointF previous = points->first;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 1; i <= chords; ++i) {
        // Percent is the curve's parameter, not its length, so the length is converted first to
        // keep the chords equally long.
        const QPointF next = curve.pointAtPercent(curve.percentAtLength(length * i / chords));
        const QPointF d = next - previous;
        const double squared = QPointF::dotProduct(d, d);
        // The nearest point of the chord, as a fraction clamped to its two ends. A chord of no
        // length would divide by zero, so its start is taken.
        const double t = squared == 0 ? 0 : std::clamp(QPointF::dotProduct(point - previous, d) / squared, 0.0, 1.0);
        best = std::min(best, QLineF(point, previous + t * d).length());
        previous = next;
    }
    return best;
}

QPolygonF CompositionCanvasGeometry::arrowHead(const QPainterPath &path)
{
    const double length = path.length();
    // Written as a negation so that a length that is not a number is refused as well.
    if (!(length > 0))
        return {};
    const double t = path.percentAtLength(length * 0.6);
    const QPointF p = path.pointAtPercent(t);
    const double angle = path.angleAtPercent(t) * M_PI / 180.0;
    // The path's angle runs counter-clockwise with y up; the scene's y
    // runs down.
    const QPointF v(std::cos(angle), -std::sin(angle));
    const QPointF n(-v.y(), v.x());
    // The tip is on the curve, the base 8 units behind it and 4 to either side.
    return QPolygonF({p, p - 8 * v + 4 * n, p - 8 * v - 4 * n});
}

int CompositionCanvasGeometry::portSpan(const CompositionNode &node)
{
    const CompositionSpec spec = specOf(node);
    return int(std::max(spec.inputs.size(), spec.outputs.size()));
}

int CompositionCanvasGeometry::portRows(const StrategyComposition &composition, const CompositionNode &node)
{
    return int(std::max(specOf(node).inputs.size(), QuantCompositionLabels::outputs(composition, node).size()));
}

// At least 3100 by 2100, and larger once a card comes near the right or bottom edge. A node at x =
// 3000 makes the scene 3240 wide, which leaves 32 units beside its card.
QSizeF CompositionCanvasGeometry::sceneSize(const StrategyComposition &composition)
{
    double width = 3100;
    double height = 2100;
    for (const CompositionNode &node : composition.nodes()) {
        width = std::max(width, node.position.x + 240);
        height = std::max(height, node.position.y + 150 + rowHeight * portSpan(node));
    }
    return {width, height};
}

// The lengths of the transformed unit vectors along x and y, so the result also holds for a
// rotated transform.
double CompositionCanvasGeometry::zoom(const QTransform &transform)
{
    const double first = transform.m11() * transform.m11() + transform.m12() * transform.m12();
    const double second = transform.m21() * transform.m21() + transform.m22() * transform.m22();
    return std::sqrt(std::max(first, second));
}

std::optional<QTransform> CompositionCanvasGeometry::fit(const StrategyComposition &composition, double width,
                                                         double height)
{
    if (composition.nodes().isEmpty())
        return std::nullopt;
    // The limits start inverted so that the first node sets all four. With at least one node the
    // box is never empty, and the divisions below are sound.
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (const CompositionNode &node : composition.nodes()) {
        left = std::min(left, node.position.x - 30);
        top = std::min(top, node.position.y - 30);
        right = std::max(right, node.position.x + 240);
        bottom = std::max(bottom, node.position.y + 130 + rowHeight * portSpan(node));
    }
    // One node at (100, 100) with two port rows gives a box from (70, 70) to (340, 278), that is
    // 270 by 208. A viewport of 540 by 416 would allow zoom 2, which is cut to 1.2. The
    // translation then puts the box's top-left corner at the viewport's origin.
    const double zoom = std::clamp(std::min(width / (right - left), height / (bottom - top)), 0.25, 1.2);
    return QTransform(zoom, 0, 0, zoom, -left * zoom, -top * zoom);
}

std::optional<CompositionGridLattice> CompositionCanvasGeometry::grid(const QTransform &transform)
{
    const double scale = zoom(transform);
    // A scale of zero has to be turned away here: doubling a step of zero would never reach 12 and
    // the loop below would not end.
    if (!std::isfinite(scale) || !(scale > 0))
        return std::nullopt;
    double step = 20 * scale;
    // Keeps the dots at least 12 pixels apart by dropping every second one. At zoom 0.2 the step
    // goes from 4 to 8 to 16.
    while (step < 12)
        step *= 2;
    const double tx = transform.dx();
    const double ty = transform.dy();
    if (!std::isfinite(tx) || !std::isfinite(ty))
        return std::nullopt;
    return CompositionGridLattice{positiveModulo(tx, step), positiveModulo(ty, step), step};
}

std::optional<qsizetype> CompositionCanvasGeometry::wireAt(const StrategyComposition &composition, QPointF point,
                                                           double zoom)
{
    // Seven screen pixels in scene units, so wires are equally easy to hit at each zoom: at 0.5
    // the reach is 14 units. The zoom must be above zero.
    const double tolerance = 7 / zoom;
    const QList<CompositionWire> &wires = composition.wires();
    // Later wires count as being on top, so the search runs backwards and stops at the first hit,
    // even if a wire below is nearer.
    for (qsizetype i = wires.size() - 1; i >= 0; --i) {
        const auto points = ends(composition, wires[i]);
        if (!points)
            continue;
        // The curve lies inside the hull of its control points: a point
        // farther than the tolerance from that box cannot be near it.
        const QPointF a = points->first;
        const QPointF b = points->second;
        const double left = std::min(a.x(), b.x() - handle) - tolerance;
        const double right = std::max(a.x() + handle, b.x()) + tolerance;
        const double top = std::min(a.y(), b.y()) - tolerance;
        const double bottom = std::max(a.y(), b.y()) + tolerance;
        if (point.x() < left || point.x() > right || point.y() < top || point.y() > bottom)
            continue;
        if (distanceTo(composition, wires[i], point) <= tolerance)
            return i;
    }
    return std::nullopt;
}

QPolygonF CompositionCanvasGeometry::clipped(const QPolygonF &polygon, const QRectF &rect)
{
    // Sutherland and Hodgman: one pass per side of the rectangle. Parts
    // outside a side are replaced by runs along that side, which enclose
    // nothing inside the rectangle.
    QPolygonF current = polygon;
    // The passes close the polygon themselves by going from the last point to the first, so a
    // repeated closing point is dropped. The result does not repeat its first point either.
    if (current.size() > 1 && current.first() == current.last())
        current.removeLast();
    const auto pass = [&current](auto inside, auto cross) {
        QPolygonF next;
        next.reserve(current.size() + 4);
        for (qsizetype i = 0; i < current.size(); ++i) {
            const QPointF a = current[i];
            const QPointF b = current[(i + 1) % current.size()];
            const bool aIn = inside(a);
            const bool bIn = inside(b);
            if (aIn)
                next << a;
            // A crossing is computed only when one end is inside and the other is not. The two
            // ends then differ in the tested coordinate, so the divisions in `atX` and `atY`
            // cannot be by zero.
            if (aIn != bIn)
                next << cross(a, b);
        }
        current = std::move(next);
    };
    const auto atX = [](double x) {
        // For the side x = 0, the edge from (-10, 0) to (10, 20) is cut at y = 0 + 20 * 10 / 20 =
        // 10.
        return [x](QPointF a, QPointF b) { return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())); };
    };
    const auto atY = [](double y) {
        return [y](QPointF a, QPointF b) { return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y); };
    };
    // Each pass cuts what the one before left in `current`. A polygon wholly outside one side
    // becomes empty, and the remaining passes keep it empty.
    pass([&rect](QPointF p) { return p.x() >= rect.left(); }, atX(rect.left()));
    pass([&rect](QPointF p) { return p.x() <= rect.right(); }, atX(rect.right()));
    pass([&rect](QPointF p) { return p.y() >= rect.top(); }, atY(rect.top()));
    pass([&rect](QPointF p) { return p.y() <= rect.bottom(); }, atY(rect.bottom()));
    return current;
}

} // namespace tavrin
