/*
 * Turns a mesh of heights into what painting one view needs: corners on the canvas, the turn of
 * each quad, cells ordered back to front and wireframe samples. The steps share one result object,
 * and the cell order reads the corners, so these are projected first. All of it goes through the
 * painter's geometry, which must already be prepared for the canvas size. The result also
 * estimates the painting work of each device row, and a cache under a mutex keeps the latest
 * projection for bands that share a view.
 */
#include "app/modules/home/workbench/optimization/surface/optimization_surface_projection.h"

#include "app/modules/home/workbench/optimization/surface/optimization_surface_painter.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstring>
#include <limits>

namespace tavrin {

namespace {

// Whether the four corners turn the same way at every corner.
bool convexQuad(const QPointF *quad)
{
    int positive = 0;
    int negative = 0;
    for (size_t i = 0; i < 4; ++i) {
        const QPointF a = quad[i];
        const QPointF b = quad[(i + 1) % 4];
        const QPointF c = quad[(i + 2) % 4];
        const double cross = (b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x());
        positive += cross > 0;
        negative += cross < 0;
    }
    // A zero cross product counts for neither side, so straight or collapsed corners still pass.
    // The bow-tie (0,0), (1,1), (1,0), (0,1) has two turns each way and fails.
    return positive == 0 || negative == 0;
}

// Twice the signed area of a quad from its diagonals.
double quadTurn(const QPointF *quad)
{
    // The sign tells the direction: (0,0), (1,0), (1,1), (0,1) gives 1 * 1 - (-1) * 1 = 2, and the
    // reverse order gives -2.
    return (quad[2].x() - quad[0].x()) * (quad[3].y() - quad[1].y()) -
           (quad[3].x() - quad[1].x()) * (quad[2].y() - quad[0].y());
}

void projectCorners(const OptimizationSurfacePainter &painter, const OptimizationSurfaceMesh &mesh,
                    OptimizationSurfaceProjection &out)
{
    const size_t columns = mesh.columns;
    const size_t rows = mesh.rows;
    out.corners.assign(columns * rows, QPointF());
    for (size_t r = 0; r < rows; ++r) {
        for (size_t c = 0; c < columns; ++c) {
            // A NaN height marks a corner without surface. It stays at (0, 0), which looks like a
            // real point, so the steps here reach corners through the mesh's cells.
            const double height = mesh.sampleHeights[r * columns + c];
            if (!std::isnan(height))
                out.corners[r * columns + c] = painter.project(mesh.sampleX[c], mesh.sampleY[r], height);
        }
    }
    // Quads lie between corners: 5 by 3 corners make 4 by 2 quads. The subtraction needs at least
    // one column and row, and of() comes here only with cells.
    const size_t quadColumns = columns - 1;
    out.turn.assign(quadColumns * (rows - 1), 0);
    std::array<QPointF, 4> quad;
    for (const OptimizationSurfaceMesh::Cell &cell : mesh.cells) {
        for (size_t r = 0; r < 2; ++r) {
            for (size_t c = 0; c < 2; ++c) {
                // A cell spans two quads each way: xIndex 1 covers quad columns 2 and 3, bounded
                // by corner columns 2 to 4.
                const size_t row = 2 * cell.yIndex + r;
                const size_t column = 2 * cell.xIndex + c;
                out.quadCorners(row, column, columns, quad.data());
                // A folded quad has no single direction and keeps turn 0, as does one without
                // area.
                if (!convexQuad(quad.data()))
                    continue;
                const double area = quadTurn(quad.data());
                out.turn[row * quadColumns + column] = area > 0 ? 1 : area < 0 ? -1 : 0;
            }
        }
    }
    const std::array<QPointF, 4> floor{painter.project(0, 0, 0), painter.project(1, 0, 0), painter.project(1, 1, 0),
                                       painter.project(0, 1, 0)};
    // The floor's own turn is the reference for telling which side a quad shows. A floor seen
    // edge-on has area 0 and counts as 1, so facing is never 0.
    out.facing = quadTurn(floor.data()) < 0 ? -1 : 1;
}

void orderCells(const OptimizationSurfacePainter &painter, const OptimizationSurfaceMesh &mesh,
                OptimizationSurfaceProjection &out)
{
    const OptimizationSurfaceGeometry &g = painter.geometry();
    struct Keyed {
        OptimizationSurfaceProjection::Cell cell;
        double depth;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(mesh.cells.size());
    for (const OptimizationSurfaceMesh::Cell &cell : mesh.cells) {
        // Canvas y grows downwards, so top is the smallest y. All nine corners are read, because a
        // middle one can stick out beyond the outer four.
        double top = std::numeric_limits<double>::infinity();
        double bottom = -top;
        for (size_t r = 0; r <= 2; ++r) {
            for (size_t c = 0; c <= 2; ++c) {
                const double y = out.corners[(2 * cell.yIndex + r) * mesh.columns + 2 * cell.xIndex + c].y();
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        // The entry points into mesh.cells, so the mesh has to outlive the projection. Depth is
        // the cell centre turned about the floor's middle: at rotation 0, centres at y 0.25 and
        // 0.75 get -0.25 and 0.25, and the first is painted earlier.
        keyed.push_back({{&cell, top, bottom}, (cell.centreX - 0.5) * g.sinRotation + (cell.centreY - 0.5) * g.cosRotation});
    }
    // Farthest first, so that nearer cells cover what lies behind them.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) { return a.depth < b.depth; });
    out.cells.reserve(keyed.size());
    for (const Keyed &k : keyed)
        out.cells.push_back(k.cell);
}

void sampleWireframe(const OptimizationSurfacePainter &painter, const OptimizationSurfaceMesh &mesh,
                     OptimizationSurfaceProjection &out)
{
    const OptimizationResults &results = *painter.inputs().results;
    const std::vector<double> &xs = results.xAxis().values();
    const std::vector<double> &ys = results.yAxis().values();
    const size_t bx = mesh.columns - 1;
    const size_t by = mesh.rows - 1;
    // Each sample lies on two lines: the grid of samples once.
    std::vector<std::pair<size_t, double>> xBrackets(bx + 1);
    for (size_t a = 0; a <= bx; ++a)
        xBrackets[a] = OptimizationSurfacePainter::bracket(xs, double(a) / double(bx));
    std::vector<std::pair<size_t, double>> yBrackets(by + 1);
    for (size_t b = 0; b <= by; ++b)
        yBrackets[b] = OptimizationSurfacePainter::bracket(ys, double(b) / double(by));
    out.wireColumns = bx + 1;
    out.wireRows = by + 1;
    out.wireframe.assign((bx + 1) * (by + 1), std::nullopt);
    for (size_t b = 0; b <= by; ++b) {
        const auto [m, ty] = yBrackets[b];
        for (size_t a = 0; a <= bx; ++a) {
            const auto [k, tx] = xBrackets[a];
            // One missing node drops the sample, even where its weight would be zero, so the
            // wireframe breaks off at gaps.
            const std::optional<double> &h00 = mesh.nodeHeight(k, m);
            const std::optional<double> &h10 = mesh.nodeHeight(k + 1, m);
            const std::optional<double> &h11 = mesh.nodeHeight(k + 1, m + 1);
            const std::optional<double> &h01 = mesh.nodeHeight(k, m + 1);
            if (!h00 || !h10 || !h11 || !h01)
                continue;
            // Bilinear: along x on both edges, then along y between them. Heights 0.2, 0.4 below
            // and 0.6, 0.8 above, with both fractions 0.5, give 0.3 and 0.7, then 0.5.
            const double bottom = *h00 + (*h10 - *h00) * tx;
            const double top = *h01 + (*h11 - *h01) * tx;
            out.wireframe[b * (bx + 1) + a] =
                painter.project(double(a) / double(bx), double(b) / double(by), bottom + (top - bottom) * ty);
        }
    }
}

// The view a projection was made in, as the values it depends on.
std::vector<double> viewOf(const OptimizationSurfaceGeometry &g)
{
    // Every geometry value that project() comes to use must be listed here, or the cache would
    // return a projection from another view.
    return {g.size.width(), g.size.height(), g.minimum,      g.maximum,     g.centerX,     g.baseY,       g.horizontalScale,
            g.depthScale,   g.heightScale,   g.sinRotation, g.cosRotation, g.sinElevation, g.cosElevation};
}

bool sameBits(const std::vector<double> &a, const std::vector<double> &b)
{
    // Comparing bits lets a NaN match itself, where == would force a new projection on every call.
    // 0.0 and -0.0 differ, which costs only a needless remake.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

} // namespace

std::shared_ptr<const OptimizationSurfaceProjection> OptimizationSurfaceProjection::of(const OptimizationSurfacePainter &painter,
                                                                                       const OptimizationSurfaceMesh &mesh)
{
    auto out = std::make_shared<OptimizationSurfaceProjection>();
    // Without cells the result is an empty object, not null, and the later steps may rely on a
    // usable grid.
    if (mesh.cells.empty())
        return out;
    projectCorners(painter, mesh, *out);
    orderCells(painter, mesh, *out);
    sampleWireframe(painter, mesh, *out);
    return out;
}

namespace {

// Rough costs, in microseconds, of a picture's parts as a profile of a
// 1920 x 1080 drag found them: a pixel of backdrop, a pixel of floor with
// its shadow, fill and glow, and one cell with its sub-quads, outlines and
// wireframe.
constexpr double kBackdropPixelWork = 0.001;
constexpr double kFloorPixelWork = 0.017;
constexpr double kCellWork = 5;

// Where a level line at y crosses a convex quad: its width there.
double quadWidthAt(const std::array<QPointF, 4> &quad, double y)
{
    double left = std::numeric_limits<double>::infinity();
    double right = -left;
    for (size_t i = 0; i < quad.size(); ++i) {
        const QPointF a = quad[i];
        const QPointF b = quad[(i + 1) % quad.size()];
        // Skips edges wholly on one side, and level edges too, so the division below never has a
        // zero divisor.
        if ((y < a.y()) == (y < b.y()))
            continue;
        const double x = a.x() + (y - a.y()) / (b.y() - a.y()) * (b.x() - a.x());
        left = std::min(left, x);
        right = std::max(right, x);
    }
    // With no crossing, left is still above right and the width is 0.
    return left < right ? right - left : 0;
}

} // namespace

std::vector<double> OptimizationSurfaceProjection::rowWork(const OptimizationSurfacePainter &painter, int rows,
                                                           double devicePixelRatio) const
{
    const OptimizationSurfaceGeometry &g = painter.geometry();
    // Rows are device pixels while the geometry is in canvas units. Zero, negative and NaN ratios
    // all fall back to 1.
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    std::vector<double> work(size_t(std::max(0, rows)), g.size.width() * ratio * kBackdropPixelWork);
    const std::array<QPointF, 4> floor{painter.project(0, 0, 0), painter.project(1, 0, 0), painter.project(1, 1, 0),
                                       painter.project(0, 1, 0)};
    for (size_t row = 0; row < work.size(); ++row) {
        // Measured at the row's middle: at ratio 2, row 10 lies at canvas y 5.25.
        const double width = quadWidthAt(floor, (double(row) + 0.5) / ratio);
        if (std::isfinite(width))
            work[row] += std::min(width, g.size.width()) * ratio * kFloorPixelWork;
    }
    // With no rows, size() - 1 would wrap around.
    if (work.empty())
        return work;
    const double last = double(work.size() - 1);
    // Each cell's work spread evenly over its rows: a step up where they
    // begin and down where they end, summed down the rows once.
    std::vector<double> steps(work.size() + 1, 0.0);
    for (const Cell &cell : cells) {
        // Casting a non-finite value to an integer is undefined.
        if (!std::isfinite(cell.top) || !std::isfinite(cell.bottom))
            continue;
        // At ratio 1, a cell from 10.4 to 12.2 gets first 10 and end 14, so four rows carry 1.25
        // each. The end may equal the row count, hence the extra entry in steps.
        const auto first = size_t(std::clamp(std::floor(cell.top * ratio), 0.0, last));
        const auto end = size_t(std::clamp(std::ceil(cell.bottom * ratio), double(first), last)) + 1;
        // Off the picture above or below: nothing to paint.
        if (cell.bottom * ratio < 0 || cell.top * ratio > last + 1)
            continue;
        const double share = kCellWork / double(end - first);
        steps[first] += share;
        steps[end] -= share;
    }
    double spread = 0;
    for (size_t row = 0; row < work.size(); ++row) {
        spread += steps[row];
        // Adding and subtracting shares can leave a tiny negative remainder, which must not lower
        // a row's work.
        work[row] += std::max(0.0, spread);
    }
    return work;
}

std::shared_ptr<const OptimizationSurfaceProjection>
OptimizationSurfaceProjectionCache::projectionFor(const OptimizationSurfacePainter &painter,
                                                  std::shared_ptr<const OptimizationSurfaceMesh> mesh)
{
    std::vector<double> view = viewOf(painter.geometry());
    // Held while making: the other bands would make the same again.
    const std::lock_guard lock(mutex_);
    // Meshes are compared by address, not content. Holding mesh_ keeps the cells pointed to alive
    // and stops a new mesh from reusing that address. Only one view is kept, so alternating views
    // remake it each time.
    if (!kept_ || mesh_ != mesh || !sameBits(view_, view)) {
        kept_ = OptimizationSurfaceProjection::of(painter, *mesh);
        mesh_ = std::move(mesh);
        view_ = std::move(view);
    }
    return kept_;
}

} // namespace tavrin
