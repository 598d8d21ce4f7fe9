#include "app/modules/home/workbench/optimization/view/optimization_surface_band_split.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

OptimizationSurfaceBandSplit::OptimizationSurfaceBandSplit(int bands)
{
    const int count = std::max(1, bands);
    for (int band = 0; band <= count; ++band)
        shares_.push_back(double(band) / count);
}

std::vector<int> OptimizationSurfaceBandSplit::edges(int rows) const
{
    const int count = std::max(1, std::min(int(shares_.size()) - 1, rows));
    std::vector<int> out{0};
    for (int band = 1; band < count; ++band) {
        // Room for a row in each band still to come.
        const int edge = int(std::lround(shares_[size_t(band)] * rows));
        out.push_back(std::clamp(edge, out.back() + 1, rows - (count - band)));
    }
    out.push_back(rows);
    return out;
}

void OptimizationSurfaceBandSplit::measured(const std::vector<int> &edges, const std::vector<qint64> &nanoseconds)
{
    const size_t bands = nanoseconds.size();
    if (bands < 2 || edges.size() != bands + 1 || bands + 1 != shares_.size() || edges.back() <= 0)
        return;
    const double rows = edges.back();
    // Each band's time counted at least as a quarter of an even share's,
    // so that no band's rows shrink to nothing.
    double total = 0;
    for (const qint64 ns : nanoseconds)
        total += double(std::max<qint64>(ns, 0));
    if (total <= 0)
        return;
    std::vector<double> work(bands);
    double sum = 0;
    for (size_t b = 0; b < bands; ++b) {
        work[b] = std::max(double(std::max<qint64>(nanoseconds[b], 0)), total / double(bands) / 4);
        sum += work[b];
    }
    // Walk the work as it lies over the rows, and cut where each band's
    // even share of it ends.
    std::vector<double> next{0};
    size_t band = 0;
    double before = 0;
    for (size_t cut = 1; cut < bands; ++cut) {
        const double target = sum * double(cut) / double(bands);
        while (band + 1 < bands && before + work[band] < target) {
            before += work[band];
            ++band;
        }
        const double from = edges[band];
        const double span = edges[band + 1] - edges[band];
        const double row = from + span * std::clamp((target - before) / work[band], 0.0, 1.0);
        next.push_back(row / rows);
    }
    next.push_back(1);
    for (size_t cut = 1; cut < bands; ++cut)
        shares_[cut] += (next[cut] - shares_[cut]) * kStep;
}

} // namespace tavrin
