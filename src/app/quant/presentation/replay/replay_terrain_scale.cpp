/*
 * Folds a metric's tested values into one fixed range: a largest magnitude of 50 gives -54 to 54,
 * or 0 to 54 for maxDrawdown.
 */
#include "app/quant/presentation/replay/replay_terrain_scale.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

ReplayTerrainScale replayTerrainScale(const OptimizationResults &results, OptimizationMetric metric)
{
    double largest = 0;
    for (const double value : results.testedValues(metric))
        largest = std::max(largest, std::abs(value));
    const double upper = largest > 0 ? 1.08 * largest : 1;
    return {metric == OptimizationMetric::maxDrawdown ? 0 : -upper, upper};
}

} // namespace tavrin
