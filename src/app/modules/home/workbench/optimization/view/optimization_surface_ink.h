#pragma once

#include <QColor>
#include <QRegion>

#include <vector>

class QImage;

namespace tavrin {

// The device pixels of one row of a picture that are not its ground:
// [left, right), empty when left >= right.
struct OptimizationSurfaceInkRow {
    int left = 0;
    int right = 0;

    bool empty() const noexcept { return left >= right; }
    bool operator==(const OptimizationSurfaceInkRow &) const = default;
};

// Where each row of a picture painted on `ground` holds anything else.
std::vector<OptimizationSurfaceInkRow> optimizationSurfaceInk(const QImage &picture, const QColor &ground);

// The part of a plot, in its coordinates at this device pixel ratio, that
// must be drawn again when a picture follows another on the same ground:
// outside both pictures' ink the two are the same ground. Rows are taken
// together in strips, so that the part stays a few rectangles.
QRegion optimizationSurfaceChangedPart(const std::vector<OptimizationSurfaceInkRow> &before,
                                       const std::vector<OptimizationSurfaceInkRow> &after, qreal devicePixelRatio);

} // namespace tavrin
