#pragma once

#include "app/quant/presentation/replay/quant_replay_log_list.h"
#include "app/quant/presentation/replay/replay_bar.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <vector>

namespace tavrin {

// The log of an engine-verified backtest as the replay shows it beside the
// candles: start, every bar, crossings, skipped orders with their reasons,
// order events, fills with their position updates, end; sorted by bar and
// then by the order they were written in. bars: the kept bars (at least
// one); fills: the placed fills (with "bar_index"). The entry of each bar
// is formed when it is read. FormatException for a bar's close time that
// is no date-time a log can show.
QuantReplayLogList nativeReplayLogs(const JsonObject &report, const JsonArray &bars, const JsonArray &fills);

// The same log's entries in the order written, for a caller that adds its
// own formed entries (sequence: count() onwards) before sorting.
struct NativeReplayLogEntries {
    std::shared_ptr<const QuantReplayLogSource> source;
    std::vector<QuantReplayLogList::Unformed> bars;
    std::vector<QuantReplayLog> formed;

    int count() const noexcept { return int(bars.size() + formed.size()); }
    // Sorted by bar, then by sequence.
    QuantReplayLogList list() &&;
};
NativeReplayLogEntries nativeReplayLogEntries(const JsonObject &report, const ReplayBarList &bars, const JsonArray &fills);

} // namespace tavrin
