#include "app/modules/home/workbench/optimization/view/optimization_surface_band_split.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

TEST(OptimizationSurfaceBandSplit, EachBandTakesAnEvenShareOfTheRowsWork)
{
    struct Case {
        const char *name;
        int rows;
        std::function<double(int)> work;
        int bands;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"even work", 1000, [](int) { return 1.0; }, 4, {0, 250, 500, 750, 1000}},
        // A plot standing low: nothing above row 400, four times the work
        // of the rows below it from row 700.
        {"work below", 1000, [](int row) { return row < 400 ? 0.0 : row < 700 ? 1.0 : 4.0; }, 2, {0, 812, 1000}},
        {"work below, four bands", 1000, [](int row) { return row < 400 ? 0.0 : row < 700 ? 1.0 : 4.0; }, 4,
         {0, 718, 812, 906, 1000}},
        {"no work", 900, [](int) { return 0.0; }, 3, {0, 300, 600, 900}},
        // All in one row: it begins the second band, and the third keeps
        // the rows after it.
        {"one heavy row", 100, [](int row) { return row == 10 ? 1.0 : 0.0; }, 3, {0, 10, 11, 100}},
        {"fewer rows than bands", 2, [](int) { return 1.0; }, 4, {0, 1, 2}},
        {"one band", 50, [](int) { return 1.0; }, 1, {0, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> work;
        for (int row = 0; row < c.rows; ++row)
            work.push_back(c.work(row));
        EXPECT_EQ(optimizationSurfaceBandEdges(work, c.bands), c.expected);
    }
}

} // namespace
} // namespace tavrin
