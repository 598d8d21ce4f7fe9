#pragma once

#include "app/utils/json/json_value.h"

#include <QList>

#include <optional>

namespace tavrin {

// The preview of a run after some events its journal committed: the run's
// "messages" with the "context.log", "context.plot" and "context.marker"
// requests appended and trimmed from the front to at most 500 messages and
// 65,536 bytes of message JSON, and "log_summary" when a "logs.summary"
// event carried one. Nothing when no event changed either.
std::optional<JsonObject> quantRunPreview(const JsonObject &run, const QList<JsonObject> &events);

} // namespace tavrin
