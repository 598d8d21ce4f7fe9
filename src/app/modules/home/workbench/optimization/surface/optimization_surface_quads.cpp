#include "app/modules/home/workbench/optimization/surface/optimization_surface_quads.h"

#include <QRgba64>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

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

// A quad in device pixels: its edges that are not level and its height.
struct DeviceQuad {
    std::array<QuadEdge, 4> edges;
    int edgeCount = 0;
    double top = 0;
    double bottom = 0;

    // Where a level line at y enters and leaves the quad; none where it
    // misses. A line through a corner belongs to the edge below it.
    bool crossing(double y, double &left, double &right) const
    {
        left = std::numeric_limits<double>::infinity();
        right = -left;
        for (int e = 0; e < edgeCount; ++e) {
            const QuadEdge &edge = edges[size_t(e)];
            if (!(y > edge.topY && y <= edge.bottomY))
                continue;
            const double x = edge.topX + (y - edge.topY) * edge.xPerY;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        return left < right;
    }
};

std::optional<DeviceQuad> deviceQuad(const OptimizationSurfacePixels &pixels, const QPointF *quad)
{
    std::array<QPointF, 4> at;
    for (size_t i = 0; i < at.size(); ++i) {
        at[i] = pixels.map(quad[i]);
        if (!std::isfinite(at[i].x()) || !std::isfinite(at[i].y()))
            return std::nullopt;
    }
    DeviceQuad out;
    out.top = at[0].y();
    out.bottom = out.top;
    for (size_t i = 0; i < at.size(); ++i) {
        QPointF a = at[i];
        QPointF b = at[(i + 1) % at.size()];
        out.top = std::min(out.top, a.y());
        out.bottom = std::max(out.bottom, a.y());
        // A level edge holds no pixel centre's row between its ends.
        if (a.y() == b.y())
            continue;
        if (b.y() < a.y())
            std::swap(a, b);
        out.edges[size_t(out.edgeCount++)] = {a.x(), a.y(), b.y(), (b.x() - a.x()) / (b.y() - a.y())};
    }
    return out;
}

// A whole-pixel position for a coordinate, kept within a pixel or two of
// the clip so that far corners stay in range.
int clampedFloor(double value, int low, int high)
{
    return int(std::floor(std::clamp(value, low - 2.0, high + 2.0)));
}

int clampedCeil(double value, int low, int high)
{
    return int(std::ceil(std::clamp(value, low - 2.0, high + 2.0)));
}

} // namespace

quint32 OptimizationSurfaceQuads::premultiplied(const QColor &color)
{
    return color.rgba64().premultiplied().toArgb32();
}

void OptimizationSurfaceQuads::fill(const QPointF *quad, const QColor &color) const
{
    fill(quad, premultiplied(color));
}

void OptimizationSurfaceQuads::fill(const QPointF *quad, quint32 source) const
{
    const QRect &clip = pixels_.clip;
    const std::optional<DeviceQuad> device = deviceQuad(pixels_, quad);
    if (clip.isEmpty() || !device)
        return;
    // The rows whose centre lies in (top, bottom], within the clip.
    const int firstRow = std::max(clip.top(), clampedFloor(device->top + 0.5, clip.top(), clip.bottom()));
    const int lastRow = std::min(clip.bottom(), clampedFloor(device->bottom + 0.5, clip.top(), clip.bottom()) - 1);
    const quint32 keep = 255 - qAlpha(source);
    for (int y = firstRow; y <= lastRow; ++y) {
        double left = 0;
        double right = 0;
        if (!device->crossing(y + 0.5, left, right))
            continue;
        // The columns whose centre lies in (left, right], within the clip.
        const int first = std::max(clip.left(), clampedFloor(left + 0.5, clip.left(), clip.right()));
        const int last = std::min(clip.right(), clampedFloor(right + 0.5, clip.left(), clip.right()) - 1);
        quint32 *pixel = &pixels_.at(0, y);
        if (keep == 0) {
            std::fill(pixel + first, pixel + std::max(first, last + 1), source);
            continue;
        }
        for (int x = first; x <= last; ++x)
            pixel[x] = source + OptimizationSurfacePixels::byteMul(pixel[x], keep);
    }
}

void OptimizationSurfaceQuads::fillSmooth(const QPointF *quad, const QColor &color) const
{
    const QRect &clip = pixels_.clip;
    const std::optional<DeviceQuad> device = deviceQuad(pixels_, quad);
    if (clip.isEmpty() || !device)
        return;
    const quint32 source = premultiplied(color);
    const auto blend = [&](quint32 &pixel, double coverage) {
        const quint32 alpha = quint32(std::clamp(coverage, 0.0, 1.0) * 255 + 0.5);
        if (alpha == 0)
            return;
        pixel = OptimizationSurfacePixels::over(alpha == 255 ? source : OptimizationSurfacePixels::byteMul(source, alpha),
                                                pixel);
    };
    const int firstRow = std::max(clip.top(), clampedFloor(device->top, clip.top(), clip.bottom()));
    const int lastRow = std::min(clip.bottom(), clampedCeil(device->bottom, clip.top(), clip.bottom()) - 1);
    constexpr int kRows = kSmoothRows;
    std::array<double, kRows> lefts{};
    std::array<double, kRows> rights{};
    for (int y = firstRow; y <= lastRow; ++y) {
        // The quad's span on each of the pixel row's sub-rows.
        double outerLeft = std::numeric_limits<double>::infinity();
        double outerRight = -outerLeft;
        double innerLeft = -outerLeft;
        double innerRight = outerLeft;
        bool whole = true;
        for (int s = 0; s < kRows; ++s) {
            double left = 0;
            double right = 0;
            if (!device->crossing(y + (s + 0.5) / kRows, left, right)) {
                whole = false;
                lefts[size_t(s)] = rights[size_t(s)] = 0;
                continue;
            }
            lefts[size_t(s)] = left;
            rights[size_t(s)] = right;
            outerLeft = std::min(outerLeft, left);
            outerRight = std::max(outerRight, right);
            innerLeft = std::max(innerLeft, left);
            innerRight = std::min(innerRight, right);
        }
        if (!(outerLeft < outerRight))
            continue;
        // What of pixel x the sub-rows' spans cover.
        const auto coverage = [&](int x) {
            double covered = 0;
            for (int s = 0; s < kRows; ++s)
                covered += std::max(0.0, std::min(x + 1.0, rights[size_t(s)]) - std::max(double(x), lefts[size_t(s)]));
            return covered / kRows;
        };
        const int first = std::max(clip.left(), clampedFloor(outerLeft, clip.left(), clip.right()));
        const int last = std::min(clip.right(), clampedCeil(outerRight, clip.left(), clip.right()) - 1);
        // The pixels every sub-row covers whole take the colour as it is.
        const int wholeFirst = whole ? std::max(first, clampedCeil(innerLeft, clip.left(), clip.right())) : last + 1;
        const int wholeLast = whole ? std::min(last, clampedFloor(innerRight, clip.left(), clip.right()) - 1) : last;
        quint32 *pixel = &pixels_.at(0, y);
        if (wholeFirst > wholeLast) {
            for (int x = first; x <= last; ++x)
                blend(pixel[x], coverage(x));
            continue;
        }
        for (int x = first; x < wholeFirst; ++x)
            blend(pixel[x], coverage(x));
        for (int x = wholeFirst; x <= wholeLast; ++x)
            pixel[x] = OptimizationSurfacePixels::over(source, pixel[x]);
        for (int x = wholeLast + 1; x <= last; ++x)
            blend(pixel[x], coverage(x));
    }
}

} // namespace tavrin
