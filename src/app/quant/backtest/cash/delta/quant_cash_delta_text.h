#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArray>

namespace tavrin {

// The canonical text of quantCashDelta(previous, next), appended to out.
// Most deltas of a run are a bar's move: a few top-level members set, no
// history changed, no key added or removed. Those are written straight
// from the two states, member by member in the format's fixed key order,
// without building the delta's map and sorting it; any other delta is
// built and written the general way. Throws the canonical writer's
// FormatException for a value that cannot be persisted, leaving out as it
// was.
void quantAppendCashDeltaText(QByteArray &out, const JsonObject &previous, const JsonObject &next);

} // namespace tavrin
