#pragma once

#include "app/quant/backtest/cash/delta/quant_cash_state_delta.h"
#include "app/utils/json/json_value.h"

namespace tavrin::cashtest {

// The product's writer of the stored delta format.
inline JsonObject checkpoint(const JsonObject &state) { return quantCashCheckpoint(state); }
inline JsonObject delta(const JsonObject &previous, const JsonObject &next) { return quantCashDelta(previous, next); }

// A journal batch of cash events: the first state as "cash.initialized"
// when initial, the others as "cash.transaction" with their operations.
JsonObject batch(int number, const JsonArray &events);
JsonObject initializedEvent(const JsonValue &state);
JsonObject transactionEvent(const JsonObject &operation, const JsonValue &state);

} // namespace tavrin::cashtest
