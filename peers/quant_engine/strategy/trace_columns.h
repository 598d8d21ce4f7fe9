#pragma once

#include "quant_engine/strategy/strategy_model.h"

#include "app/utils/json/json_value.h"

#include <utility>
#include <vector>

namespace tavrin {

// The outputs a run traces: every output of every indicator node and of
// every crossing, in node order, as (node, port) pairs.
std::vector<std::pair<int, int>> tracedOutputs(const StrategyModel &model);

// The column of one traced output: {"node", "port", "kind", "settings" (the
// node's settings in the catalogue's order), and for a crossing "unit":
// "bool" and "inputs" {"a", "b"} as "node.port"}.
JsonObject traceColumn(const StrategyModel &model, int node, int port);

} // namespace tavrin
