#pragma once

#include "app/quant/presentation/replay/quant_replay_log_list.h"
#include "app/quant/presentation/replay/quant_replay_performance.h"
#include "app/quant/presentation/replay/replay_bar.h"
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

    // Each bar with the texts of its ten CSV columns.
    const ReplayBarList &bars() const noexcept { return bars_; }
    // Copies of the report's fills with "bar_index" (1-based bar number).
    const std::vector<JsonObject> &fills() const noexcept { return fills_; }
    // None when the report has no initial equity.
    const std::optional<QuantReplayPerformance> &performance() const noexcept { return performance_; }
    // Sorted by bar number, then by sort order.
    const QuantReplayLogList &logs() const noexcept { return logs_; }

private:
    ReplayBarList bars_;
    std::vector<JsonObject> fills_;
    std::optional<QuantReplayPerformance> performance_;
    QuantReplayLogList logs_;
};

} // namespace tavrin
