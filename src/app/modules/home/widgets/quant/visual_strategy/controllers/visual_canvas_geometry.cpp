/*
 * Computes slot, port and wire shapes in canvas units, and the transforms that fit, zoom and pan
 * the viewer over them. A transform here is one scale plus a translation, so a scene point p lands
 * at p * scale + translation. Nothing is stored: the caller keeps the transform and the viewport
 * size and gets a new transform back. pan ends in clampToBoundary, while fit and zoomAt limit the
 * scale and leave the translation unbounded.
 */
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_canvas_geometry.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

QTransform uniform(double scale, double dx, double dy)
{
    return QTransform(scale, 0, 0, scale, dx, dy);
}

// The translation along one axis that keeps the visible span within the
// boundary [low, high] (scene units) at the scale.
double clampAxis(double translation, double scale, double viewport, double low, double high)
{
    // The viewport's length in scene units. Horizontally the boundary runs from -400 to 1800, so
    // at scale 0.25 a viewport of 1100 spans 4400, more than the 2200 there is, and the
    // translation becomes 550 - 700 * 0.25 = 375.
    const double span = viewport / scale;
    if (span >= high - low)
        return viewport / 2 - (low + high) / 2 * scale;
    const double visibleLow = -translation / scale;
    // The return above ensures low <= high - span, which std::clamp requires. At scale 1 and a
    // viewport of 1000, a translation of 500 has its low edge at -500; that is raised to -400,
    // giving 400.
    const double kept = std::clamp(visibleLow, low, high - span);
    return -kept * scale;
}

} // namespace

QRectF VisualCanvasGeometry::slot(VisualPoint position)
{
    return QRectF(position.x, position.y, slotWidth, slotHeight);
}

QRectF VisualCanvasGeometry::card(VisualPoint position)
{
    return QRectF(position.x + cardInset, position.y, slotWidth - 2 * cardInset, slotHeight);
}

QRectF VisualCanvasGeometry::inputPort(VisualPoint position)
{
    return QRectF(position.x, position.y + 40, 16, 20);
}

QRectF VisualCanvasGeometry::outputPort(VisualPoint position)
{
    return QRectF(position.x + slotWidth - 16, position.y + 40, 16, 20);
}

QPointF VisualCanvasGeometry::inputCentre(VisualPoint position)
{
    return QPointF(position.x + 8, position.y + 50);
}

QPointF VisualCanvasGeometry::outputCentre(VisualPoint position)
{
    // 142 is the slot width of 150 less half the 16-wide port box, so it has to follow any change
    // of slotWidth.
    return QPointF(position.x + 142, position.y + 50);
}

double VisualCanvasGeometry::handleLength(QPointF start, QPointF end)
{
    return std::max(0.45 * std::abs(end.x() - start.x()), 35.0);
}

QPainterPath VisualCanvasGeometry::wire(QPointF start, QPointF end)
{
    const double h = handleLength(start, end);
    QPainterPath path(start);
    path.cubicTo(QPointF(start.x() + h, start.y()), QPointF(end.x() - h, end.y()), end);
    path.moveTo(end.x() - 5, end.y() - 3);
    path.lineTo(end);
    path.lineTo(end.x() - 5, end.y() + 3);
    return path;
}

QRectF VisualCanvasGeometry::wireBounds(QPointF start, QPointF end)
{
    // A cubic lies inside the hull of its control points.
    const double h = handleLength(start, end);
    const double left = std::min({start.x(), end.x() - h, end.x() - 5});
    const double right = std::max({start.x() + h, end.x()});
    // The 3 is half the arrow head's height, and the final 2 leaves room for the pen. A wire from
    // (0, 0) to (100, 0) gets x from -2 to 102 and y from -5 to 5.
    const double top = std::min(start.y(), end.y()) - 3;
    const double bottom = std::max(start.y(), end.y()) + 3;
    return QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(-2, -2, 2, 2);
}

double VisualCanvasGeometry::scaleOf(const QTransform &transform)
{
    const double x = std::hypot(transform.m11(), transform.m12());
    const double y = std::hypot(transform.m21(), transform.m22());
    return std::max(x, y);
}

QString VisualCanvasGeometry::scaleLabel(double scale)
{
    return QString::number(std::lround(scale * 100)) + QLatin1Char('%');
}

std::optional<QTransform> VisualCanvasGeometry::fit(QSizeF viewport, const QRectF &bounds)
{
    if (viewport.width() <= 0 || viewport.height() <= 0)
        return std::nullopt;
    const double s = std::clamp(std::min(viewport.width() / bounds.width(), viewport.height() / bounds.height()),
                                minScale, fitMaxScale);
    return uniform(s, (viewport.width() - bounds.width() * s) / 2 - bounds.left() * s,
                   (viewport.height() - bounds.height() * s) / 2 - bounds.top() * s);
}

QTransform VisualCanvasGeometry::zoomAt(const QTransform &transform, double factor, QPointF anchor)
{
    const double s = std::clamp(scaleOf(transform) * factor, minScale, maxScale);
    // The scene point under the anchor, read through the old transform. From the identity, a
    // factor of 1.2 at (100, 50) gives a translation of (-20, -10), which maps that point onto
    // itself again.
    const QPointF focus = transform.inverted().map(anchor);
    return uniform(s, anchor.x() - focus.x() * s, anchor.y() - focus.y() * s);
}

QTransform VisualCanvasGeometry::zoom(const QTransform &transform, double factor, QSizeF viewport)
{
    return zoomAt(transform, factor, QPointF(viewport.width() / 2, viewport.height() / 2));
}

QTransform VisualCanvasGeometry::pan(const QTransform &transform, QPointF delta, QSizeF viewport)
{
    // The delta is in viewport units, so it is added without dividing by the scale.
    QTransform moved = transform;
    moved.setMatrix(transform.m11(), transform.m12(), transform.m13(), transform.m21(), transform.m22(),
                    transform.m23(), transform.dx() + delta.x(), transform.dy() + delta.y(), transform.m33());
    return clampToBoundary(moved, viewport);
}

QTransform VisualCanvasGeometry::clampToBoundary(const QTransform &transform, QSizeF viewport)
{
    const double s = scaleOf(transform);
    const double dx = clampAxis(transform.dx(), s, viewport.width(), -boundaryMargin, sceneWidth + boundaryMargin);
    const double dy = clampAxis(transform.dy(), s, viewport.height(), -boundaryMargin, sceneHeight + boundaryMargin);
    return uniform(s, dx, dy);
}

} // namespace tavrin
