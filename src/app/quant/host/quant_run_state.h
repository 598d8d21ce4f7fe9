#pragma once

#include <QString>

namespace tavrin {

// The lifecycle of one hosted run. stopped, completed and failed are
// terminal.
enum class QuantRunState { created, validating, starting, running, stopping, stopped, completed, failed };

// The state as records and snapshots write it: "CREATED", "STOPPING", ...
QString quantRunStateName(QuantRunState state);
// The text form: "QuantRunState.created".
QString quantRunStateText(QuantRunState state);
bool isTerminalRunState(QuantRunState state);
// Whether the lifecycle allows the step from one state to the other.
bool isRunStateEdge(QuantRunState from, QuantRunState to);

} // namespace tavrin
