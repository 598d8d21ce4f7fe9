/*
 * Reduces a finished backtest's optional snapshots to the equity samples and closing performance
 * of a terrain; without them only the bar count is filled in.
 */
#include "app/quant/ziv/results/controllers/result_backtest_terrain.h"

#include "app/quant/ziv/result_projection.h"

#include <algorithm>

namespace tavrin {

ReplayTerrainInputs resultBacktestTerrain(const std::optional<QuantReplayPerformance> &performance, int barCount)
{
    ReplayTerrainInputs inputs;
    inputs.currentBar = barCount;
    if (!performance)
        return inputs;
    // With barCount 1000 the window is bars 745 to 1000; with 100 the clamp starts it at 0.
    for (const QuantReplaySnapshot &snapshot : performance->window(std::max(0, barCount - 255), barCount)) {
        // The reader gives finite numbers only.
        if (const std::optional<double> equity = resultNumber(snapshot.values.value(u"equity")))
            inputs.samples.push_back(ReplayTerrainSample{snapshot.barIndex, *equity});
    }
    if (const std::optional<QuantReplaySnapshot> last = performance->at(barCount))
        inputs.performance = last->result.performance();
    return inputs;
}

} // namespace tavrin
