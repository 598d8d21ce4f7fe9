#pragma once

#include "app/modules/home/workbench/optimization/surface/optimization_surface_mesh.h"

#include <QPointF>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace tavrin {

class OptimizationSurfacePainter;

// Where a mesh lies on the canvas in one view: what every band of a
// picture needs whole, whichever rows it paints, made once a picture.
struct OptimizationSurfaceProjection {
    // The sub-corners on the canvas (row by y), where they carry the
    // surface.
    std::vector<QPointF> corners;
    // Which way each sub-quad turns on the canvas: +1 or -1, 0 where it is
    // not drawn, bent or flat; and which way the floor turns.
    std::vector<signed char> turn;
    signed char facing = 1;

    // The drawn cells farthest first, each with the canvas rows its
    // sub-corners span, so that a band passes over the others at once.
    struct Cell {
        const OptimizationSurfaceMesh::Cell *cell = nullptr;
        double top = 0;
        double bottom = 0;
    };
    std::vector<Cell> cells;

    // The wireframe's samples (row by y), none over a gap.
    size_t wireColumns = 0;
    size_t wireRows = 0;
    std::vector<std::optional<QPointF>> wireframe;

    // The sub-quad's four corners in turn, row by row from the first.
    void quadCorners(size_t row, size_t column, size_t columns, QPointF *quad) const
    {
        quad[0] = corners[row * columns + column];
        quad[1] = corners[row * columns + column + 1];
        quad[2] = corners[(row + 1) * columns + column + 1];
        quad[3] = corners[(row + 1) * columns + column];
    }

    // An estimate of the work each device row of the painter's picture
    // holds (its plot painted on a device of this ratio, `rows` high): the
    // backdrop across it, the floor and its shadow where they cross it,
    // and the cells whose sub-corners span it.
    std::vector<double> rowWork(const OptimizationSurfacePainter &painter, int rows, double devicePixelRatio) const;

    // The painter's mesh in the view of its last preparation.
    static std::shared_ptr<const OptimizationSurfaceProjection> of(const OptimizationSurfacePainter &painter,
                                                                   const OptimizationSurfaceMesh &mesh);
};

// Keeps the projection of one picture for its bands, which paint on
// several workers at once: the first to need it makes it, the others wait
// and take it. It holds the mesh the projection points into.
class OptimizationSurfaceProjectionCache {
public:
    std::shared_ptr<const OptimizationSurfaceProjection> projectionFor(const OptimizationSurfacePainter &painter,
                                                                       std::shared_ptr<const OptimizationSurfaceMesh> mesh);

private:
    std::mutex mutex_;
    std::shared_ptr<const OptimizationSurfaceMesh> mesh_;
    // The view it was made in, compared bit for bit.
    std::vector<double> view_;
    std::shared_ptr<const OptimizationSurfaceProjection> kept_;
};

} // namespace tavrin
