#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <vector>

namespace tavrin {

// The categories of a replay log entry.
enum class QuantReplayLogCategory { runtime, order, position };

// One entry of a replay's log, placed on a 1-based bar number.
struct QuantReplayLog {
    QString id;
    QString time;
    QString title;
    QString message;
    int bar = 0;
    int sortOrder = 0;
    QuantReplayLogCategory category = QuantReplayLogCategory::runtime;
    bool error = false;
};

// "--:--:--" for none, else the date-time in UTC as "YYYY-MM-DD HH:MM:SS".
QString quantReplayLogTime(const JsonValue &value);

// The log of an engine-verified backtest as the replay shows it beside the
// candles: start, every bar, crossings, skipped orders with their reasons,
// order events, fills with their position updates, end; sorted by bar and
// then by the order they were written in. bars: the kept bars (maps of the
// ten CSV columns, at least one); fills: the placed fills (with
// "bar_index").
std::vector<QuantReplayLog> nativeReplayLogs(const JsonObject &report, const JsonArray &bars, const JsonArray &fills);

} // namespace tavrin
