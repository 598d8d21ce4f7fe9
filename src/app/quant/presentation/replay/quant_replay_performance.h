#pragma once

#include "app/quant/presentation/replay/quant_replay_result_view.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <memory>
#include <span>
#include <vector>

namespace tavrin {

// The figures of a replay after one bar.
struct QuantReplaySnapshot {
    int barIndex = 0;      // 1-based; 0 for the initial state
    JsonObject values;     // a copy of the bar's equity point ("equity" among others)
    QuantReplayResultView result;
};

// The per-bar performance series of one result, built once and then only
// read: the replay screens show the account and the figures as they stood
// after the current bar. Every figure is exact decimal text.
class QuantReplayPerformance {
public:
    // An engine run's series from its equity points, each with an integer
    // "bar_index" (non-decreasing: StateError "回放账户采样顺序错误"
    // otherwise), "equity" and "fees" and, when text, "closed_pnl",
    // "realized_pnl" and "unrealized_pnl"; the fills (each with
    // "bar_index") feed the trade statistics. FormatException for an
    // initial equity or an equity that is no decimal.
    static QuantReplayPerformance native(const QString &currency, std::span<const JsonObject> fills,
                                         const QString &initialEquity, std::span<const JsonObject> points);

    const std::vector<QuantReplaySnapshot> &snapshots() const noexcept { return *snapshots_; }
    // The last snapshot at or before the bar, or null.
    const QuantReplaySnapshot *at(int barIndex) const;
    // The snapshots from the first to the last bar, both inclusive, in bar
    // order; empty when last is below first.
    std::span<const QuantReplaySnapshot> window(int first, int last) const;

private:
    explicit QuantReplayPerformance(std::vector<QuantReplaySnapshot> snapshots)
        : snapshots_(std::make_shared<const std::vector<QuantReplaySnapshot>>(std::move(snapshots)))
    {
    }
    std::shared_ptr<const std::vector<QuantReplaySnapshot>> snapshots_;
};

} // namespace tavrin
