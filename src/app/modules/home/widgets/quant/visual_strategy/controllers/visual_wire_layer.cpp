/*
 * Paints the still part of the canvas into an image: ground, dot grid and wires, in that order, so
 * that later steps cover earlier ones. The wire painter is separate and takes two filters, which
 * lets one node's wires be left out here and drawn by another call. Both functions work from their
 * arguments alone and keep no state between calls.
 */
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_wire_layer.h"

#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_canvas_geometry.h"
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_node_look.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace tavrin {

// An empty filter is off. With `onlyOf` "a" the wires a-b and c-a are drawn and b-c is not; with
// `except` "a" just b-c is. Two such calls for the same node therefore split the wires between
// them without drawing one twice.
void paintVisualWires(QPainter &painter, const QColor &color, const QHash<QString, VisualPoint> &positions,
                      const QList<VisualStrategyEdge> &edges, const QString &onlyOf, const QString &except)
{
    painter.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // One stroke a wire: a single path of crossing wires makes the stroker
    // fill one huge self-crossing outline.
    for (const VisualStrategyEdge &edge : edges) {
        if (!onlyOf.isEmpty() && edge.from != onlyOf && edge.to != onlyOf)
            continue;
        if (!except.isEmpty() && (edge.from == except || edge.to == except))
            continue;
        // A wire with an end that has no position is skipped; the end iterator must not be
        // dereferenced below.
        const auto from = positions.constFind(edge.from);
        const auto to = positions.constFind(edge.to);
        if (from == positions.constEnd() || to == positions.constEnd())
            continue;
        painter.drawPath(VisualCanvasGeometry::wire(VisualCanvasGeometry::outputCentre(*from),
                                                    VisualCanvasGeometry::inputCentre(*to)));
    }
}

QImage paintVisualWireLayer(const VisualWireLayerScene &scene)
{
    using Geometry = VisualCanvasGeometry;
    // A size of 800 x 600 at ratio 1.5 gives 1200 x 900 device pixels. The ratio is set before the
    // painter opens, so all drawing below stays in logical units.
    QImage image(scene.size * scene.ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scene.ratio);
    const VisualEditorColors colors = VisualEditorColors::of(scene.dark);
    QPainter painter(&image);
    // A new QImage holds undefined pixels, so the panel colour goes down first, before the
    // transformation; the page colour then covers the scene's area alone.
    painter.fillRect(QRect(QPoint(), scene.size), colors.panel);
    painter.setTransform(scene.transform);
    painter.fillRect(Geometry::scene(), colors.page);
    // The dot grid: one dot every 18 units inside the scene, within view.
    const QRectF visible =
        scene.transform.inverted().mapRect(QRectF(QPointF(), QSizeF(scene.size))).intersected(Geometry::scene());
    QColor dot = colors.line;
    dot.setAlphaF(0.65);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(dot, 1.4, Qt::SolidLine, Qt::RoundCap));
    QPolygonF dots;
    const double step = Geometry::gridStep;
    // Starts at the first multiple of the step inside the view: with step 18 and a top of 40,
    // ceil(2.22) * 18 = 54. The dots thus keep their scene places while panning. The + 1 keeps a
    // dot lying exactly on the view's far edge, while the scene's own far edge stays excluded.
    for (double y = std::ceil(visible.top() / step) * step; y < std::min(visible.bottom() + 1, Geometry::sceneHeight); y += step)
        for (double x = std::ceil(visible.left() / step) * step; x < std::min(visible.right() + 1, Geometry::sceneWidth);
             x += step)
            dots << QPointF(x, y);
    painter.drawPoints(dots);
    paintVisualWires(painter, colors.muted, scene.positions, scene.edges, QString(), scene.except);
    return image;
}

} // namespace tavrin
