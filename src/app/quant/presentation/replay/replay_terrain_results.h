#pragma once

#include "app/modules/home/workbench/optimization/optimization_results.h"
#include "app/quant/presentation/replay/replay_terrain_sample.h"

#include <optional>
#include <span>

namespace tavrin {

// The equity terrain up to lastBar: for each time column (at most 48 over
// the last 128 bars) and each look-back window of 1 to 128 bars, the
// window's return and largest drawdown in percent. A pair whose window
// lacks a bar's equity, or starts at an equity not above 0, has no point.
// A point equal to one of an earlier terrain's (the same column, window and
// figures) is taken from it instead of being written anew: an advance by
// a bar keeps most of them.
OptimizationResults replayTerrainResults(std::span<const ReplayTerrainSample> samples, int lastBar,
                                         std::optional<double> initialEquity,
                                         const OptimizationResults *earlier = nullptr);

} // namespace tavrin
