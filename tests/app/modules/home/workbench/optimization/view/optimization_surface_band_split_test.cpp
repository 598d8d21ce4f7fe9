#include "app/modules/home/workbench/optimization/view/optimization_surface_band_split.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavrin {
namespace {

// A measured picture moves each cut a step of the way to where the bands
// would have taken equal time.
TEST(OptimizationSurfaceBandSplit, MovesTheCutsTowardsWhereTheLastPictureWasEvenlyShared)
{
    struct Case {
        const char *name;
        int bands;
        std::vector<qint64> nanoseconds;
        int rows;
        // The cuts that would have shared it evenly.
        std::vector<double> balanced;
    };
    const std::vector<Case> cases = {
        {"balanced stays", 2, {5, 5}, 1080, {0, 540, 1080}},
        // Twice the work below: a quarter of the way into the lower band.
        {"bottom slower", 2, {6, 12}, 1080, {0, 675, 1080}},
        {"top slower", 2, {12, 6}, 1080, {0, 405, 1080}},
        // An idle band's work counts as a quarter of an even share's, so
        // that it does not take every row.
        {"one band idle", 2, {0, 20}, 1080, {0, 776.25, 1080}},
        {"four bands", 4, {2, 2, 2, 10}, 1080, {0, 540, 864, 972, 1080}},
        // The shares carry to a picture of another height.
        {"other height", 2, {6, 12}, 600, {0, 375, 600}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OptimizationSurfaceBandSplit split(c.bands);
        const std::vector<int> even = split.edges(1080);
        ASSERT_EQ(even.size(), size_t(c.bands) + 1);
        EXPECT_EQ(even.front(), 0);
        EXPECT_EQ(even.back(), 1080);
        split.measured(even, c.nanoseconds);
        std::vector<int> expected;
        for (size_t k = 0; k < even.size(); ++k) {
            const double from = double(even[k]) * c.rows / 1080;
            expected.push_back(int(std::lround(from + (c.balanced[k] - from) * OptimizationSurfaceBandSplit::kStep)));
        }
        EXPECT_EQ(split.edges(c.rows), expected);
    }
    // Every band keeps a row, however few there are.
    OptimizationSurfaceBandSplit split(3);
    split.measured({0, 300, 600, 900}, {1, 1, 100});
    EXPECT_EQ(split.edges(2), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(split.edges(3), (std::vector<int>{0, 1, 2, 3}));
}

// Pictures of a steady view settle on a split that evens the bands' time,
// whatever the work's shape, and follow it when it moves.
TEST(OptimizationSurfaceBandSplit, SettlesOnEvenBandsOfASteadyPicture)
{
    // Work per row: light above row 400, heavy below, as a plot standing
    // low leaves it; then the heavy part moves up.
    for (const int heavyFrom : {400, 150}) {
        SCOPED_TRACE(heavyFrom);
        const auto work = [heavyFrom](int from, int to) {
            qint64 sum = 0;
            for (int row = from; row < to; ++row)
                sum += row < heavyFrom ? 1 : 9;
            return sum;
        };
        OptimizationSurfaceBandSplit split(2);
        std::vector<int> edges;
        for (int picture = 0; picture < 30; ++picture) {
            edges = split.edges(1000);
            split.measured(edges, {work(edges[0], edges[1]), work(edges[1], edges[2])});
        }
        const double top = double(work(edges[0], edges[1]));
        const double bottom = double(work(edges[1], edges[2]));
        EXPECT_NEAR(top / bottom, 1.0, 0.02) << edges[1];
    }
    // A measure that does not fit the split is left alone.
    OptimizationSurfaceBandSplit split(2);
    split.measured({0, 500, 1000}, {1, 2, 3});
    split.measured({0, 1000}, {1});
    EXPECT_EQ(split.edges(1000), (std::vector<int>{0, 500, 1000}));
}

} // namespace
} // namespace tavrin
