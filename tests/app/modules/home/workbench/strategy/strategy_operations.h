#pragma once

#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin::test {

// Runs one operation written as JSON ({"op": name, ...arguments}) on a
// composition, so that fixture tables can drive every edit of the model.
// Returns what the operation returns: a new id, a refusal text, a
// description, or null.
JsonValue runOperation(StrategyComposition &document, const JsonObject &operation);
void runOperations(StrategyComposition &document, const JsonArray &operations);

// A named fixture graph: "new" (an empty document with project id
// "project_fixture"), "example" (the worked example on it), or a stored form
// below tests/data/strategy/graphs/ (name without ".json").
StrategyComposition fixtureGraph(const QString &name);

} // namespace tavrin::test
