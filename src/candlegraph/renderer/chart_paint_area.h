#pragma once

#include <QRectF>
#include <QRegion>

#include <optional>

namespace tavrin {

// The part of the view a frame paints: the whole view, or the region a
// partial repaint asks for (view coordinates). Drawing steps leave out what
// lies wholly outside it; everything else they paint as always and the
// canvas clips it, so a partial frame matches the same part of a full one
// pixel for pixel.
class ChartPaintArea {
public:
    // The whole view.
    ChartPaintArea() = default;
    // A region that holds the whole view is the whole view.
    ChartPaintArea(const QRegion &region, const QRectF &view);

    bool isWhole() const noexcept { return !region_; }
    // Whether anything painted inside the rectangle can show: its pixels and
    // the anti-aliased fringe around them meet the area. A rectangle that is
    // no number reaches everywhere.
    bool reaches(const QRectF &rect) const;
    // Whether the horizontal band between the two heights meets the area.
    bool reachesRows(double top, double bottom) const;

private:
    std::optional<QRegion> region_;
};

} // namespace tavrin
