#pragma once

#include "app/quant/presentation/replay/quant_replay_log.h"
#include "app/quant/presentation/replay/quant_replay_performance.h"
#include "app/utils/json/json_value.h"

#include <optional>
#include <vector>

namespace tavrin {

class ZivResultReport;

// What the backtest replay plays of one verified engine run, candle by
// candle: the bars of the main stream the engine processed, the main
// instrument's fills placed on them, the per-bar performance and the log.
// Built once, then only read.
class ZivPlaybackData {
public:
    // The playback of a report, or StateError with one of the fixed texts
    // ("此运行没有冻结主行情，无法回放 K 线", "冻结主行情格式不支持回放",
    // "冻结行情列数错误", "此次运行没有已处理主行情可供回放"); a malformed
    // close time, history specification or number fails with its own parse
    // failure. Never a partial result; the report is not changed.
    static ZivPlaybackData fromReport(const ZivResultReport &report);

    // Each bar a map of the ten CSV columns to their texts, in CSV order.
    const std::vector<JsonObject> &bars() const & noexcept { return bars_; }
    // Copies of the report's fills with "bar_index" (1-based bar number).
    const std::vector<JsonObject> &fills() const noexcept { return fills_; }
    // None when the report has no initial equity.
    const std::optional<QuantReplayPerformance> &performance() const noexcept { return performance_; }
    // Sorted by bar number, then by sort order.
    const std::vector<QuantReplayLog> &logs() const & noexcept { return logs_; }

    // The bars and the log moved out, for a caller that hands them on and
    // reads nothing else of them afterwards: a run's lists are long.
    std::vector<JsonObject> bars() && noexcept { return std::move(bars_); }
    std::vector<QuantReplayLog> logs() && noexcept { return std::move(logs_); }

private:
    std::vector<JsonObject> bars_;
    std::vector<JsonObject> fills_;
    std::optional<QuantReplayPerformance> performance_;
    std::vector<QuantReplayLog> logs_;
};

} // namespace tavrin
