#include "app/modules/home/workbench/optimization/view/optimization_surface_band_split.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(OptimizationSurfaceBandSplit, CutsWhereTheLastPictureSpentHalfItsTime)
{
    struct Case {
        const char *name;
        int bands;
        std::vector<qint64> nanoseconds;
        int rows;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"balanced stays", 2, {5, 5}, 1080, {0, 540, 1080}},
        // Twice the work below: the cut goes three quarters of the way
        // down the lower band's rows to even them out.
        {"bottom slower", 2, {6, 12}, 1080, {0, 675, 1080}},
        {"top slower", 2, {12, 6}, 1080, {0, 405, 1080}},
        // An idle band takes rows, its work counted as a quarter of an
        // even share's, so that it does not take them all.
        {"one band idle", 2, {0, 20}, 1000, {0, 719, 1000}},
        {"three bands", 3, {3, 3, 12}, 900, {0, 600, 750, 900}},
        // The shares carry to a picture of another height.
        {"other height", 2, {6, 12}, 600, {0, 375, 600}},
        {"a row each at least", 3, {1, 1, 1}, 2, {0, 1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OptimizationSurfaceBandSplit split(c.bands);
        const std::vector<int> even = split.edges(1080);
        ASSERT_EQ(even.size(), size_t(c.bands) + 1);
        EXPECT_EQ(even.front(), 0);
        EXPECT_EQ(even.back(), 1080);
        split.measured(even, c.nanoseconds);
        EXPECT_EQ(split.edges(c.rows), c.expected);
    }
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
        for (int picture = 0; picture < 8; ++picture) {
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
