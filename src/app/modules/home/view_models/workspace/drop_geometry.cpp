/*
 * Finds the drop zone for a pointer position by running tests in a fixed order and returning at
 * the first that matches. A point outside the workspace floats, then other floating windows are
 * tried, then the recorded panel rectangles, then the bands along the workspace edges, and what is
 * left floats too. A hit on a panel is passed on to a second step that divides the panel into its
 * five zones.
 */
#include "app/modules/home/view_models/workspace/drop_geometry.h"

#include <algorithm>

namespace tavrin {

namespace {

// Below the near share of a target's width or height the panel docks on
// that side, above the far share on the other (both bounds excluded).
constexpr double kNearShare = 0.22;
constexpr double kFarShare = 0.78;
// How much of its shorter side the tab preview leaves free on each side.
constexpr double kCenterInset = 0.18;

} // namespace

QRectF DropGeometry::floatRectAround(const QPointF &centre)
{
    return {centre.x() - floatWidth / 2, centre.y() - floatHeight / 2, floatWidth, floatHeight};
}

DropPreview DropGeometry::previewFor(const QPointF &point, const QString &draggedPanelId, const QSizeF &workspace,
                                     const PanelRectMap &panelRects, const QSet<QString> &visiblePanelIds,
                                     const QList<QRectF> &floatingWindows)
{
    const double x = point.x();
    const double y = point.y();
    const double width = workspace.width();
    const double height = workspace.height();
    if (x < 0 || y < 0 || x > width || y > height) {
        // The preview is pulled back inside although the pointer is outside: in a workspace 1000
        // wide its centre stays within 210 and 790. The inner max keeps the upper bound from
        // falling below the lower one, which std::clamp requires; at a width of 300 both bounds
        // are 210.
        const double cx = std::clamp(x, floatWidth / 2, std::max(floatWidth / 2, width - floatWidth / 2));
        const double cy = std::clamp(y, floatHeight / 2, std::max(floatHeight / 2, height - floatHeight / 2));
        return {DropZone::floating, floatRectAround({cx, cy})};
    }
    for (const QRectF &window : floatingWindows) {
        if (window.contains(point))
            return {DropZone::floating, floatRectAround(point)};
    }
    for (const auto &[panelId, rect] : panelRects.entries()) {
        if (panelId == draggedPanelId || !visiblePanelIds.contains(panelId))
            continue;
        // Right and bottom edges are excluded, so panels that share an edge do not both claim it.
        // An empty rectangle can't match either, which keeps the divisions in targetZone() away
        // from zero.
        if (rect.left() <= x && x < rect.right() && rect.top() <= y && y < rect.bottom())
            return targetZone(point, rect, panelId);
    }
    // Left and right are tested before top and bottom, so a corner point such as (10, 10) splits
    // at the left.
    if (x < edgeBand)
        return {DropZone::rootLeft, QRectF(0, 0, width * 0.25, height)};
    if (x > width - edgeBand)
        return {DropZone::rootRight, QRectF(width * 0.75, 0, width * 0.25, height)};
    if (y < edgeBand)
        return {DropZone::rootTop, QRectF(0, 0, width, height * 0.25)};
    if (y > height - edgeBand)
        return {DropZone::rootBottom, QRectF(0, height * 0.75, width, height * 0.25)};
    return {DropZone::floating, floatRectAround(point)};
}

DropPreview DropGeometry::targetZone(const QPointF &point, const QRectF &target, const QString &targetId)
{
    // With left 100 and width 400, x = 180 gives 0.2 and docks left, x = 420 gives 0.8 and docks
    // right. The height is looked at only between those shares, so the corners belong to the
    // sides.
    const double fx = (point.x() - target.left()) / target.width();
    const double halfWidth = target.width() / 2;
    const double halfHeight = target.height() / 2;
    if (fx < kNearShare)
        return {DropZone::left, QRectF(target.left(), target.top(), halfWidth, target.height()), targetId};
    if (fx > kFarShare)
        return {DropZone::right, QRectF(target.left() + halfWidth, target.top(), halfWidth, target.height()), targetId};
    const double fy = (point.y() - target.top()) / target.height();
    if (fy < kNearShare)
        return {DropZone::top, QRectF(target.left(), target.top(), target.width(), halfHeight), targetId};
    if (fy > kFarShare)
        return {DropZone::bottom, QRectF(target.left(), target.top() + halfHeight, target.width(), halfHeight),
                targetId};
    // A 400 by 300 target gets an inset of 54 on each side, a preview of 292 by 192.
    const double inset = kCenterInset * std::min(target.width(), target.height());
    return {DropZone::center, target.adjusted(inset, inset, -inset, -inset), targetId};
}

} // namespace tavrin
