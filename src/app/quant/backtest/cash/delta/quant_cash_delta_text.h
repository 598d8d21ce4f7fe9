#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArray>

namespace tavrin {

class QuantCashBook;

// The canonical text of quantCashDelta(previous, next), appended to out.
// Most deltas of a run are a bar's move: a few top-level members set, no
// history changed, no key added or removed. Those are written straight
// from the two states, member by member in the format's fixed key order,
// without building the delta's map and sorting it; any other delta is
// built and written the general way. Throws the canonical writer's
// FormatException for a value that cannot be persisted, leaving out as it
// was.
void quantAppendCashDeltaText(QByteArray &out, const JsonObject &previous, const JsonObject &next);

// The same of the two books' states, next staged from previous. When next
// moved only its revision, bar index and last bar (every other member is
// previous's very value, QuantCashStateHead::sharesSettledMembers), the
// delta is written from those three values, a typed last bar from its
// fields or its kept map, without either state's map. Any other pair of
// heads that hold the same fields (a fill's, an order's stage) is written
// from the heads' members, the changed history entries patched one by one,
// again without either map; a pair whose maps may hold other members is
// written from the two maps as above.
void quantAppendCashDeltaText(QByteArray &out, const QuantCashBook &previous, const QuantCashBook &next);

// The canonical text of quantCashCheckpoint(book.state()), appended to
// out: the whole state's text is the book's own (QuantCashBook::stateText,
// whose history lists are kept from one state to the next), not written
// again. Throws as the canonical writer does, leaving out as it was.
void quantAppendCashCheckpointText(QByteArray &out, const QuantCashBook &book);

} // namespace tavrin
