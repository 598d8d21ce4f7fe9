#pragma once

#include "app/modules/home/workbench/optimization/optimization_results.h"

namespace tavrin {

// The fixed value scale of the equity terrain for a metric, so that the
// surface keeps its heights while a morph runs: 1.08 times the largest
// absolute value of the tested points (1 when there is none), from 0 for
// the drawdown and from minus that bound otherwise.
struct ReplayTerrainScale {
    double lower = -1;
    double upper = 1;
};

ReplayTerrainScale replayTerrainScale(const OptimizationResults &results, OptimizationMetric metric);

} // namespace tavrin
