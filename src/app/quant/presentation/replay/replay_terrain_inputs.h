#pragma once

#include "app/modules/home/workbench/optimization/optimization_results.h"
#include "app/quant/presentation/replay/replay_terrain_sample.h"
#include "app/utils/json/json_value.h"

#include <optional>
#include <vector>

namespace tavrin {

// What the equity terrain is computed from: the equity samples, the
// performance map of the current bar (its "initial_equity" anchors bar 0)
// and the last bar to include.
struct ReplayTerrainInputs {
    std::vector<ReplayTerrainSample> samples;
    std::optional<JsonObject> performance;
    int currentBar = 0;

    // The performance's "initial_equity" read as a number; none when it is
    // absent or no number.
    std::optional<double> initialEquity() const;
    // Whether both give the same terrain: the same bar, the same samples
    // and the same "initial_equity" value.
    bool sameTerrain(const ReplayTerrainInputs &other) const;
    // The terrain; points equal to an earlier terrain's are taken from it.
    OptimizationResults results(const OptimizationResults *earlier = nullptr) const;
};

} // namespace tavrin
