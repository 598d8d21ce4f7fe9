#pragma once

#include "app/quant/presentation/replay/quant_replay_log.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <vector>

namespace tavrin {

// The log of an engine-verified backtest as the replay shows it beside the
// candles: start, every bar, crossings, skipped orders with their reasons,
// order events, fills with their position updates, end; sorted by bar and
// then by the order they were written in. bars: the kept bars (maps of the
// ten CSV columns, at least one); fills: the placed fills (with
// "bar_index").
std::vector<QuantReplayLog> nativeReplayLogs(const JsonObject &report, const JsonArray &bars, const JsonArray &fills);

} // namespace tavrin
