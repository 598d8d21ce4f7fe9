#pragma once

#include "app/modules/home/workbench/optimization/optimization_results.h"
#include "app/modules/home/workbench/optimization/surface/optimization_surface_text_measures.h"

#include <QBrush>

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace tavrin {

// What a picture of the surface shows that does not depend on the view:
// the heights of one metric over a set in one value range, where the
// cells' sub-corners lie on the floor and how each sub-quad is lit. A drag
// only turns, tilts or zooms, so its pictures share one.
struct OptimizationSurfaceMesh {
    // The grid's nodes: the normalised height of each (row by y index), or
    // none where no node can carry the surface.
    size_t nodeColumns = 0;
    size_t nodeRows = 0;
    std::vector<std::optional<double>> nodeHeights;

    // The cells' sub-corners: two intervals a cell each way, so 2n - 1
    // samples an axis of n values; their floor positions and heights. The
    // height is NaN where no drawn cell has the sample.
    size_t columns = 0;
    size_t rows = 0;
    std::vector<double> sampleX;
    std::vector<double> sampleY;
    std::vector<double> sampleHeights;

    struct Cell {
        size_t xIndex = 0;
        size_t yIndex = 0;
        // The four sub-quads' fills: row by row from the cell's first corner.
        std::array<QBrush, 4> fills;
        // The same as blended into pixels.
        std::array<quint32, 4> premultipliedFills{};
        // The centre on the floor, for the depth order of a view.
        double centreX = 0;
        double centreY = 0;
    };
    // The cells with four corners that carry the surface, in row order.
    std::vector<Cell> cells;
    // Per cell of the grid (row by y index): whether it is drawn.
    std::vector<bool> drawn;

    const std::optional<double> &nodeHeight(size_t xIndex, size_t yIndex) const
    {
        return nodeHeights[yIndex * nodeColumns + xIndex];
    }
    bool cellDrawn(size_t xIndex, size_t yIndex) const { return drawn[yIndex * (nodeColumns - 1) + xIndex]; }
};

// Where each of a set's points (in the set's order) is hit and drawn: its
// place on the floor and its height there, 0 for a point not measured in
// the metric, which shows a ring on the floor. The hit test runs on every
// pointer move, and each band of a picture draws the markers it reaches.
struct OptimizationSurfaceMarker {
    double x = 0.5;
    double y = 0.5;
    double height = 0;
    bool measured = false;
};
using OptimizationSurfaceMarkers = std::vector<OptimizationSurfaceMarker>;

// Keeps the mesh and the markers of the latest set, metric and range for
// the pictures and hit tests of one view, which workers and the view use at
// the same time: the first to need one makes it, the others take it. Each
// is kept apart, so that a hit test never waits for a mesh. The measures of
// the pictures' label texts are kept beside them.
class OptimizationSurfaceMeshCache {
public:
    struct Key {
        std::shared_ptr<const OptimizationResults> results;
        OptimizationMetric metric = OptimizationMetric::totalReturn;
        double minimum = 0;
        double maximum = 1;

        bool operator==(const Key &other) const
        {
            // The range compared by bits: a NaN bound still finds its mesh.
            return results == other.results && metric == other.metric && sameBits(minimum, other.minimum) &&
                   sameBits(maximum, other.maximum);
        }

    private:
        static bool sameBits(double a, double b);
    };

    template <typename Kept> using Maker = std::function<std::shared_ptr<const Kept>()>;

    std::shared_ptr<const OptimizationSurfaceMesh> meshFor(const Key &key, const Maker<OptimizationSurfaceMesh> &make)
    {
        return mesh_.keptFor(key, make);
    }
    std::shared_ptr<const OptimizationSurfaceMarkers> markersFor(const Key &key,
                                                                 const Maker<OptimizationSurfaceMarkers> &make)
    {
        return markers_.keptFor(key, make);
    }

    OptimizationSurfaceTextMeasures &texts() noexcept { return texts_; }

private:
    template <typename Kept> class Slot {
    public:
        std::shared_ptr<const Kept> keptFor(const Key &key, const Maker<Kept> &make)
        {
            // Held while making: the other band of the same picture would
            // make the same again.
            const std::lock_guard lock(mutex_);
            if (!key_ || !(*key_ == key)) {
                kept_ = make();
                key_ = key;
            }
            return kept_;
        }

    private:
        std::mutex mutex_;
        std::optional<Key> key_;
        std::shared_ptr<const Kept> kept_;
    };

    Slot<OptimizationSurfaceMesh> mesh_;
    Slot<OptimizationSurfaceMarkers> markers_;
    OptimizationSurfaceTextMeasures texts_;
};

} // namespace tavrin
