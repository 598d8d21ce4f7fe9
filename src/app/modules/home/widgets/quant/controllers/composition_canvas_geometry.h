#pragma once

#include "app/modules/home/workbench/strategy/document/strategy_composition.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

#include <optional>
#include <utility>

namespace tavrin {

// The grid lattice in screen pixels: the first dot and the spacing.
struct CompositionGridLattice {
    double x = 0;
    double y = 0;
    double step = 0;
};

// The fixed geometry of the node canvas in scene units: card and port
// positions, wire curves and their distances, the scene's size, fitting,
// the grid and the canvas transform's zoom. Cards are 208 wide; a node's
// position is its card's top-left corner.
class CompositionCanvasGeometry {
public:
    static constexpr double cardWidth = 208;
    static constexpr double headerHeight = 36;
    static constexpr double summaryHeight = 42;
    static constexpr double rowHeight = 24;
    static constexpr double firstPortY = 91;
    static constexpr double handle = 75;
    static constexpr int chords = 48;
    static constexpr double minZoom = 0.2;
    static constexpr double maxZoom = 2.0;

    static QPointF inputPoint(const CompositionNode &node, int index);
    static QPointF outputPoint(const CompositionNode &node, int index);
    // The output and input points of a wire, or nothing when a node or a
    // port of it is gone.
    static std::optional<std::pair<QPointF, QPointF>> ends(const StrategyComposition &composition,
                                                           const CompositionWire &wire);
    static QPainterPath path(QPointF from, QPointF to);
    // Over 48 equal chords of the curve; infinite for a wire without ends.
    static double distanceTo(const StrategyComposition &composition, const CompositionWire &wire, QPointF point);
    // The arrowhead at 60 % of the curve's length, or an empty polygon.
    static QPolygonF arrowHead(const QPainterPath &path);

    // The larger of the node type's input and output counts.
    static int portSpan(const CompositionNode &node);
    // The port rows a card shows: inputs against visible outputs.
    static int portRows(const StrategyComposition &composition, const CompositionNode &node);
    static double cardHeight(int rows) { return headerHeight + summaryHeight + rowHeight * rows + 10; }
    static QSizeF sceneSize(const StrategyComposition &composition);

    // The zoom of a transform: its largest scale on any axis.
    static double zoom(const QTransform &transform);
    // The transform that shows every card in a viewport of that size;
    // nothing for a composition without nodes.
    static std::optional<QTransform> fit(const StrategyComposition &composition, double width, double height);
    // Nothing when the transform cannot be drawn.
    static std::optional<CompositionGridLattice> grid(const QTransform &transform);
    // The polygon cut to the rectangle, edge by edge: inside the rectangle
    // it covers what the polygon covers under either fill rule, so filling
    // it with the rectangle as clip paints the same pixels while the
    // rasteriser only walks the part that is kept.
    static QPolygonF clipped(const QPolygonF &polygon, const QRectF &rect);

    // The topmost wire within 7 / zoom of the point, as its index.
    static std::optional<qsizetype> wireAt(const StrategyComposition &composition, QPointF point, double zoom);
};

} // namespace tavrin
