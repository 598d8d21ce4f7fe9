#pragma once

#include "app/quant/presentation/replay/quant_replay_performance.h"
#include "app/quant/presentation/replay/replay_terrain_inputs.h"

#include <optional>

namespace tavrin {

// The equity terrain of a finished plain backtest of barCount bars, shown
// whole: the account equity of the snapshots of its last 256 bars (from
// max(0, barCount - 255) to barCount; those without a finite equity are
// left out), the performance of the last snapshot at or before barCount,
// and barCount as the last bar.
ReplayTerrainInputs resultBacktestTerrain(const std::optional<QuantReplayPerformance> &performance, int barCount);

} // namespace tavrin
