/*
 * Finds, for each row of a painted picture, the span that differs from its ground, and turns the
 * spans of two such pictures into the plot region to draw again. The scan works in device pixels;
 * the region joins the old and new spans of eight rows at a time and divides by the pixel ratio,
 * rounding outwards.
 */
#include "app/modules/home/workbench/optimization/view/optimization_surface_ink.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tavrin {

namespace {

// Device rows taken together into one rectangle of a changed part.
constexpr size_t kChangedStripRows = 8;
// Pixels compared at once with the ground while looking for ink: most rows
// of a picture are long runs of ground.
constexpr int kInkChunk = 64;

// An empty row must not take part in the min and max: its default left of 0 would stretch a span
// of {70, 80} to {0, 80}.
OptimizationSurfaceInkRow spanning(OptimizationSurfaceInkRow a, OptimizationSurfaceInkRow b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return {std::min(a.left, b.left), std::max(a.right, b.right)};
}

} // namespace

std::vector<OptimizationSurfaceInkRow> optimizationSurfaceInk(const QImage &picture, const QColor &ground)
{
    // The ground as the picture's format stores it.
    QImage groundPixel(1, 1, picture.format());
    groundPixel.fill(ground);
    const quint32 plain = *reinterpret_cast<const quint32 *>(groundPixel.constScanLine(0));
    std::vector<OptimizationSurfaceInkRow> rows(size_t(std::max(0, picture.height())));
    // The scan below compares whole 32-bit pixels, so a picture of another depth counts as ink
    // over its full width.
    if (picture.depth() != 32)
        return std::vector<OptimizationSurfaceInkRow>(rows.size(), {0, picture.width()});
    const int width = picture.width();
    const std::vector<quint32> groundRun(size_t(kInkChunk), plain);
    const auto bare = [&](const quint32 *from, int count) {
        return std::memcmp(from, groundRun.data(), size_t(count) * sizeof(quint32)) == 0;
    };
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(picture.constScanLine(y));
        int left = 0;
        // The last chunk is cut to the row's end, so the comparison stays inside the row; left may
        // still step past width, which then counts as a bare row.
        while (left < width && bare(line + left, std::min(kInkChunk, width - left)))
            left += kInkChunk;
        while (left < width && line[left] == plain)
            ++left;
        if (left >= width)
            continue;
        // Pixel left holds ink, so the walk back stops there at the latest. With width 200 and ink
        // in 70 to 79, right goes from 200 to 136 by one chunk, then singly to 80.
        int right = width;
        while (right - left > kInkChunk && bare(line + right - kInkChunk, kInkChunk))
            right -= kInkChunk;
        while (line[right - 1] == plain)
            --right;
        rows[size_t(y)] = {left, right};
    }
    return rows;
}

QRegion optimizationSurfaceChangedPart(const std::vector<OptimizationSurfaceInkRow> &before,
                                       const std::vector<OptimizationSurfaceInkRow> &after, qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    const size_t rows = std::max(before.size(), after.size());
    QRegion part;
    for (size_t first = 0; first < rows; first += kChangedStripRows) {
        const size_t end = std::min(rows, first + kChangedStripRows);
        OptimizationSurfaceInkRow strip;
        for (size_t row = first; row < end; ++row) {
            if (row < before.size())
                strip = spanning(strip, before[row]);
            if (row < after.size())
                strip = spanning(strip, after[row]);
        }
        if (strip.empty())
            continue;
        // Whole plot pixels round the device pixels, so that no device
        // pixel of the strip is left out.
        const int left = int(std::floor(strip.left / ratio));
        const int right = int(std::ceil(strip.right / ratio));
        const int top = int(std::floor(double(first) / ratio));
        const int bottom = int(std::ceil(double(end) / ratio));
        // At ratio 1.5 device rows 8 to 16 give top 5 and bottom 11; the next strip starts at 10,
        // and the region unites the overlap.
        part += QRect(left, top, right - left, bottom - top);
    }
    return part;
}

} // namespace tavrin
