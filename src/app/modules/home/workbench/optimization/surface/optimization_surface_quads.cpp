#include "app/modules/home/workbench/optimization/surface/optimization_surface_quads.h"

#include <QRgba64>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tavrin {

namespace {

// An edge from its upper end (lower y) down, so that two quads sharing it
// find the same crossings whichever way round each lists it.
struct QuadEdge {
    double topX = 0;
    double topY = 0;
    double bottomY = 0;
    double xPerY = 0;
};

} // namespace

quint32 OptimizationSurfaceQuads::premultiplied(const QColor &color)
{
    return color.rgba64().premultiplied().toArgb32();
}

void OptimizationSurfaceQuads::fill(const QPointF *quad, const QColor &color) const
{
    std::array<QPointF, 4> at;
    for (size_t i = 0; i < at.size(); ++i) {
        at[i] = pixels_.toDevice.map(quad[i]);
        if (!std::isfinite(at[i].x()) || !std::isfinite(at[i].y()))
            return;
    }
    const QRect &clip = pixels_.clip;
    if (clip.isEmpty())
        return;
    std::array<QuadEdge, 4> edges;
    int edgeCount = 0;
    double top = at[0].y();
    double bottom = top;
    for (size_t i = 0; i < at.size(); ++i) {
        QPointF a = at[i];
        QPointF b = at[(i + 1) % at.size()];
        top = std::min(top, a.y());
        bottom = std::max(bottom, a.y());
        // A level edge holds no pixel centre's row between its ends.
        if (a.y() == b.y())
            continue;
        if (b.y() < a.y())
            std::swap(a, b);
        edges[size_t(edgeCount++)] = {a.x(), a.y(), b.y(), (b.x() - a.x()) / (b.y() - a.y())};
    }
    // The rows whose centre lies in (top, bottom], within the clip.
    const int firstRow = std::max(clip.top(), int(std::floor(std::max(top, clip.top() - 1.0) + 0.5)));
    const int lastRow = std::min(clip.bottom(), int(std::floor(std::min(bottom, clip.bottom() + 2.0) + 0.5)) - 1);
    const quint32 source = premultiplied(color);
    const quint32 keep = 255 - qAlpha(source);
    for (int y = firstRow; y <= lastRow; ++y) {
        const double centre = y + 0.5;
        double left = std::numeric_limits<double>::infinity();
        double right = -left;
        for (int e = 0; e < edgeCount; ++e) {
            const QuadEdge &edge = edges[size_t(e)];
            if (!(centre > edge.topY && centre <= edge.bottomY))
                continue;
            const double x = edge.topX + (centre - edge.topY) * edge.xPerY;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (!(left < right))
            continue;
        // The columns whose centre lies in (left, right], within the clip.
        const int first = std::max(clip.left(), int(std::floor(std::max(left, clip.left() - 1.0) + 0.5)));
        const int last = std::min(clip.right(), int(std::floor(std::min(right, clip.right() + 2.0) + 0.5)) - 1);
        quint32 *pixel = &pixels_.at(0, y);
        if (keep == 0) {
            std::fill(pixel + first, pixel + std::max(first, last + 1), source);
            continue;
        }
        for (int x = first; x <= last; ++x)
            pixel[x] = source + OptimizationSurfacePixels::byteMul(pixel[x], keep);
    }
}

} // namespace tavrin
