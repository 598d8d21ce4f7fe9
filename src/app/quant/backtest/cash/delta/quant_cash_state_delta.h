#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

// The writer of the compact cash-state format that QuantCashStateCodec
// reads ("tavrin.quant.cash-state-delta/1"): a checkpoint holding a whole
// state, and a delta from one state to the next holding the changed
// top-level fields, the removed keys, and the changed or appended entries
// of the "orders" and "fills" histories.
JsonObject quantCashCheckpoint(const JsonObject &state);
JsonObject quantCashDelta(const JsonObject &previous, const JsonObject &next);

} // namespace tavrin
