#pragma once

#include <QtGlobal>

#include <vector>

namespace tavrin {

// Where the bands of a picture part: the device rows at which each band
// begins, and the end, so that the band taking the most time does not keep
// the picture waiting. A drag's pictures change little from one to the
// next, so each split follows the time the bands of the last one took.
class OptimizationSurfaceBandSplit {
public:
    // Even bands until a picture is measured.
    explicit OptimizationSurfaceBandSplit(int bands);

    // Edges of the bands over `rows`: bands + 1 rows from 0 to `rows`,
    // each band at least one row. A different height keeps the shares.
    std::vector<int> edges(int rows) const;

    // The time each band of a picture cut at `edges` took: the split moves
    // kStep of the way to the one that gives each band an even share of
    // the work, taking the work of each band to lie evenly over its rows.
    // No band's work counts below a quarter of an even share, so that a
    // band measured as nothing does not take every row.
    void measured(const std::vector<int> &edges, const std::vector<qint64> &nanoseconds);

    // The bands' times swing with the machine's load: a full step would
    // chase each swing.
    static constexpr double kStep = 0.35;

private:
    // The edges as shares of the height, from 0 to 1.
    std::vector<double> shares_;
};

} // namespace tavrin
