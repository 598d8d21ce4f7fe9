#include "app/modules/home/workbench/optimization/surface/optimization_surface_quads.h"

#include <QRgba64>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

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
    const std::array<QPointF, 4> corners{quad[0], quad[1], quad[2], quad[3]};
    fillSmoothLayers(std::span(&corners, 1), std::span(&color, 1));
}

namespace {

// One layer's cover of one pixel row: its span on each sub-row, and the
// columns it touches and those it covers whole, within the clip.
struct SmoothRow {
    std::array<double, OptimizationSurfaceQuads::kSmoothRows> lefts{};
    std::array<double, OptimizationSurfaceQuads::kSmoothRows> rights{};
    int first = 0;
    int last = -1;
    int wholeFirst = 0;
    int wholeLast = -1;

    double coverage(int x) const
    {
        double covered = 0;
        for (size_t s = 0; s < lefts.size(); ++s)
            covered += std::max(0.0, std::min(x + 1.0, rights[s]) - std::max(double(x), lefts[s]));
        return covered / double(lefts.size());
    }
};

SmoothRow smoothRow(const DeviceQuad &quad, int y, const QRect &clip)
{
    constexpr int kRows = OptimizationSurfaceQuads::kSmoothRows;
    SmoothRow row;
    double outerLeft = std::numeric_limits<double>::infinity();
    double outerRight = -outerLeft;
    double innerLeft = -outerLeft;
    double innerRight = outerLeft;
    bool whole = true;
    for (int s = 0; s < kRows; ++s) {
        double left = 0;
        double right = 0;
        if (!quad.crossing(y + (s + 0.5) / kRows, left, right)) {
            whole = false;
            continue;
        }
        row.lefts[size_t(s)] = left;
        row.rights[size_t(s)] = right;
        outerLeft = std::min(outerLeft, left);
        outerRight = std::max(outerRight, right);
        innerLeft = std::max(innerLeft, left);
        innerRight = std::min(innerRight, right);
    }
    if (!(outerLeft < outerRight))
        return row;
    row.first = std::max(clip.left(), clampedFloor(outerLeft, clip.left(), clip.right()));
    row.last = std::min(clip.right(), clampedCeil(outerRight, clip.left(), clip.right()) - 1);
    if (whole) {
        row.wholeFirst = std::max(row.first, clampedCeil(innerLeft, clip.left(), clip.right()));
        row.wholeLast = std::min(row.last, clampedFloor(innerRight, clip.left(), clip.right()) - 1);
    }
    return row;
}

} // namespace

void OptimizationSurfaceQuads::fillSmoothLayers(std::span<const std::array<QPointF, 4>> quads,
                                                std::span<const QColor> colors) const
{
    const QRect &clip = pixels_.clip;
    const size_t layers = std::min({quads.size(), colors.size(), size_t(kMaxLayers)});
    if (clip.isEmpty() || layers == 0)
        return;
    std::array<DeviceQuad, kMaxLayers> device;
    std::array<quint32, kMaxLayers> source{};
    double top = std::numeric_limits<double>::infinity();
    double bottom = -top;
    for (size_t l = 0; l < layers; ++l) {
        const std::optional<DeviceQuad> mapped = deviceQuad(pixels_, quads[l].data());
        if (!mapped)
            return;
        device[l] = *mapped;
        source[l] = premultiplied(colors[l]);
        top = std::min(top, mapped->top);
        bottom = std::max(bottom, mapped->bottom);
    }
    // Where every layer covers a pixel whole, the layers blended over one
    // another make one colour.
    quint32 together = 0;
    for (size_t l = 0; l < layers; ++l)
        together = OptimizationSurfacePixels::over(source[l], together);
    const quint32 togetherKeep = 255 - qAlpha(together);
    const auto blend = [&](quint32 pixel, size_t l, double coverage) {
        const quint32 alpha = quint32(std::clamp(coverage, 0.0, 1.0) * 255 + 0.5);
        if (alpha == 0)
            return pixel;
        return OptimizationSurfacePixels::over(
            alpha == 255 ? source[l] : OptimizationSurfacePixels::byteMul(source[l], alpha), pixel);
    };
    const int firstRow = std::max(clip.top(), clampedFloor(top, clip.top(), clip.bottom()));
    const int lastRow = std::min(clip.bottom(), clampedCeil(bottom, clip.top(), clip.bottom()) - 1);
    std::array<SmoothRow, kMaxLayers> rows;
    for (int y = firstRow; y <= lastRow; ++y) {
        int first = std::numeric_limits<int>::max();
        int last = std::numeric_limits<int>::min();
        int wholeFirst = std::numeric_limits<int>::min();
        int wholeLast = std::numeric_limits<int>::max();
        for (size_t l = 0; l < layers; ++l) {
            rows[l] = smoothRow(device[l], y, clip);
            first = std::min(first, rows[l].first);
            last = std::max(last, rows[l].last);
            wholeFirst = std::max(wholeFirst, rows[l].wholeFirst);
            wholeLast = std::min(wholeLast, rows[l].wholeLast);
        }
        quint32 *pixel = &pixels_.at(0, y);
        // Each pixel read and written once, however many layers it takes.
        const auto layered = [&](int x) {
            quint32 value = pixel[x];
            for (size_t l = 0; l < layers; ++l) {
                const SmoothRow &row = rows[l];
                if (x < row.first || x > row.last)
                    continue;
                value = blend(value, l, x >= row.wholeFirst && x <= row.wholeLast ? 1.0 : row.coverage(x));
            }
            pixel[x] = value;
        };
        if (wholeFirst > wholeLast) {
            for (int x = first; x <= last; ++x)
                layered(x);
            continue;
        }
        for (int x = first; x < wholeFirst; ++x)
            layered(x);
        for (int x = wholeFirst; x <= wholeLast; ++x)
            pixel[x] = together + OptimizationSurfacePixels::byteMul(pixel[x], togetherKeep);
        for (int x = wholeLast + 1; x <= last; ++x)
            layered(x);
    }
}

} // namespace tavrin
