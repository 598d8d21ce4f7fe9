#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The categories a replay's log is filtered by.
enum class QuantReplayLogCategory { runtime, order, position };

// The category's display label, a source text the screens translate.
QString quantReplayLogCategoryLabel(QuantReplayLogCategory category);

// One entry of a replay's log: the replay console, the replay controller's
// own execution log, the engine playback journal and the live run monitor
// share it.
struct QuantReplayLog {
    QString id;       // unique within one log
    QString time;     // already formatted
    QString title;    // source text
    QString message;
    int barIndex = 0; // 1-based bar; 0 before the first bar, -1 for none
    int sequence = 0; // sort key within the log
    QuantReplayLogCategory category = QuantReplayLogCategory::runtime;
    bool error = false;

    // time, " [", the category label, "] ", title, " ", message.
    QString text() const;
};

// "--:--:--" for null; otherwise the value's text read as an ISO 8601
// date-time (a text without a zone designator is taken as UTC, so that the
// same record shows the same time on every machine) and written in UTC as
// "YYYY-MM-DD HH:MM:SS", the fraction of seconds cut. FormatException for a
// text that is no date-time.
QString quantReplayLogTime(const JsonValue &value);

} // namespace tavrin
