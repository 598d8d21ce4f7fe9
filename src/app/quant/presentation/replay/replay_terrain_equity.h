#pragma once

#include "app/quant/presentation/replay/quant_replay_performance.h"
#include "app/quant/presentation/replay/replay_terrain_sample.h"

#include <optional>
#include <vector>

namespace tavrin {

// The terrain's equity samples of a performance series, read window by
// window. While a replay plays, each window is the last one moved on by a
// bar or two, so the equity texts it shares with the last are not read
// again: only the points new to the window are.
class ReplayTerrainEquity {
public:
    // The samples of the series' points [begin, end): each point's bar and
    // its "equity" read as a number, leaving out points whose equity is no
    // finite number.
    std::vector<ReplayTerrainSample> samples(const QuantReplayPerformance &series, qsizetype begin, qsizetype end);
    // Forgets the window and lets the series go.
    void clear();

private:
    std::optional<QuantReplayPerformance> series_;
    qsizetype begin_ = 0;
    // Per point of the window, its equity; NaN where it is no finite number.
    std::vector<double> equity_;
};

} // namespace tavrin
