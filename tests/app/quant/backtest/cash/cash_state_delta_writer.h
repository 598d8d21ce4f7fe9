#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin::cashtest {

// Writes cash-book states in the stored delta format, as a journal writer
// of the format would: a checkpoint of a whole state, and a delta from one
// state to the next (changed top-level fields, removed keys, and the
// changed or appended entries of "orders" and "fills").
JsonObject checkpoint(const JsonObject &state);
JsonObject delta(const JsonObject &previous, const JsonObject &next);

// A journal batch of cash events: the first state as "cash.initialized"
// when initial, the others as "cash.transaction" with their operations.
JsonObject batch(int number, const JsonArray &events);
JsonObject initializedEvent(const JsonValue &state);
JsonObject transactionEvent(const JsonObject &operation, const JsonValue &state);

} // namespace tavrin::cashtest
