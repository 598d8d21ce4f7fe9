#include "candlegraph/renderer/chart_paint_area.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// Anti-aliasing, glyph overhangs and pen caps reach this far past the
// rectangle a step computes for what it paints.
constexpr double kFringe = 4;

} // namespace

ChartPaintArea::ChartPaintArea(const QRegion &region, const QRectF &view)
{
    // (QRegion::contains answers whether a rectangle overlaps the region.)
    if (!QRegion(view.toAlignedRect()).subtracted(region).isEmpty())
        region_ = region;
}

bool ChartPaintArea::reaches(const QRectF &rect) const
{
    if (!region_)
        return true;
    const QRectF grown = rect.normalized().adjusted(-kFringe, -kFringe, kFringe, kFringe);
    if (!std::isfinite(grown.left()) || !std::isfinite(grown.top()) || !std::isfinite(grown.right()) ||
        !std::isfinite(grown.bottom()))
        return true;
    // Far outside the view a rectangle cannot meet the region; clamping
    // keeps the integer conversion in range.
    constexpr double limit = 1e7;
    const QRectF bounded(QPointF(std::clamp(grown.left(), -limit, limit), std::clamp(grown.top(), -limit, limit)),
                         QPointF(std::clamp(grown.right(), -limit, limit), std::clamp(grown.bottom(), -limit, limit)));
    return region_->intersects(bounded.toAlignedRect());
}

bool ChartPaintArea::reachesRows(double top, double bottom) const
{
    if (!region_)
        return true;
    const QRect bounds = region_->boundingRect();
    return reaches(QRectF(QPointF(bounds.left(), top), QPointF(bounds.right() + 1, bottom)));
}

} // namespace tavrin
