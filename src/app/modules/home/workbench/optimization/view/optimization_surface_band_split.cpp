#include "app/modules/home/workbench/optimization/view/optimization_surface_band_split.h"

#include <algorithm>
#include <numeric>

namespace tavrin {

std::vector<int> optimizationSurfaceBandEdges(const std::vector<double> &rowWork, int bands)
{
    const int rows = int(rowWork.size());
    const int count = std::max(1, std::min(bands, rows));
    const double total = std::accumulate(rowWork.begin(), rowWork.end(), 0.0);
    std::vector<int> edges{0};
    double before = 0;
    int row = 0;
    for (int cut = 1; cut < count; ++cut) {
        int edge = rows * cut / count;
        if (total > 0) {
            // The first row past this band's share of the work.
            const double target = total * cut / count;
            while (row < rows && before + rowWork[size_t(row)] <= target)
                before += rowWork[size_t(row++)];
            edge = row;
        }
        // Room for a row in this band and in each still to come.
        edges.push_back(std::clamp(edge, edges.back() + 1, rows - (count - cut)));
    }
    edges.push_back(rows);
    return edges;
}

} // namespace tavrin
