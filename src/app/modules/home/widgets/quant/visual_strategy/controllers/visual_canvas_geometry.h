#pragma once

#include "app/modules/home/workbench/strategy/draft/visual_strategy_node.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <optional>

namespace tavrin {

// Where things lie on the legacy graph's canvas, in canvas units, and the
// pan and zoom of its viewer. Pure functions: the canvas widget and its
// tests share them.
class VisualCanvasGeometry {
public:
    static constexpr double sceneWidth = 1400;
    static constexpr double sceneHeight = 760;
    static constexpr double slotWidth = 150;
    static constexpr double slotHeight = 100;
    static constexpr double cardInset = 7;
    static constexpr double minScale = 0.25;
    static constexpr double maxScale = 1.75;
    static constexpr double fitMaxScale = 1.25;
    static constexpr double boundaryMargin = 400;
    static constexpr double buttonZoomStep = 1.2;
    static constexpr double wheelZoomStep = 1.1;
    static constexpr double gridStep = 18;

    static QRectF scene() { return QRectF(0, 0, sceneWidth, sceneHeight); }
    static QRectF slot(VisualPoint position);
    // The card fills the slot less the inset on either side.
    static QRectF card(VisualPoint position);
    // The 16 by 20 hit boxes of the ports on the slot's edges.
    static QRectF inputPort(VisualPoint position);
    static QRectF outputPort(VisualPoint position);
    static QPointF inputCentre(VisualPoint position);
    static QPointF outputCentre(VisualPoint position);
    // Bars take no input and orders give no output.
    static bool hasInputPort(VisualNodeKind kind) { return kind != VisualNodeKind::bars; }
    static bool hasOutputPort(VisualNodeKind kind) { return kind != VisualNodeKind::order; }

    // A wire from an output centre to an input centre: the curve leaves and
    // enters horizontally with handles of max(0.45 * |dx|, 35), and an open
    // arrow head at its end as a second sub-path.
    static double handleLength(QPointF start, QPointF end);
    static QPainterPath wire(QPointF start, QPointF end);
    // The box that holds a wire's stroke, for repainting.
    static QRectF wireBounds(QPointF start, QPointF end);

    // The largest scale on any axis.
    static double scaleOf(const QTransform &transform);
    // round(scale * 100) followed by a percent sign.
    static QString scaleLabel(double scale);
    // The bounds centred in the viewport at min(fit, 1.25), never below
    // 0.25; nothing while the viewport has no area.
    static std::optional<QTransform> fit(QSizeF viewport, const QRectF &bounds);
    // The scale times the factor within 0.25 to 1.75, keeping the scene
    // point under the anchor (a viewport point) where it is.
    static QTransform zoomAt(const QTransform &transform, double factor, QPointF anchor);
    // The same about the viewport's centre.
    static QTransform zoom(const QTransform &transform, double factor, QSizeF viewport);
    // A pan: the viewport stays within the scene widened by the margin;
    // along an axis where it is larger than that, the boundary is centred.
    static QTransform pan(const QTransform &transform, QPointF delta, QSizeF viewport);
    static QTransform clampToBoundary(const QTransform &transform, QSizeF viewport);

    VisualCanvasGeometry() = delete;
};

} // namespace tavrin
