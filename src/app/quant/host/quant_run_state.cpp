/*
 * Turns a run state into its written forms and decides which steps between states are allowed.
 * Both written forms come from one lower-case table, and the two predicates look at their
 * arguments alone, so nothing is stored here.
 */
#include "app/quant/host/quant_run_state.h"

namespace tavrin {

namespace {

const char *lowerName(QuantRunState state)
{
    switch (state) {
    case QuantRunState::created:
        return "created";
    case QuantRunState::validating:
        return "validating";
    case QuantRunState::starting:
        return "starting";
    case QuantRunState::running:
        return "running";
    case QuantRunState::stopping:
        return "stopping";
    case QuantRunState::stopped:
        return "stopped";
    case QuantRunState::completed:
        return "completed";
    case QuantRunState::failed:
        return "failed";
    }
    return "";
}

} // namespace

QString quantRunStateName(QuantRunState state)
{
    return QString::fromLatin1(lowerName(state)).toUpper();
}

QString quantRunStateText(QuantRunState state)
{
    return QStringLiteral("QuantRunState.") + QString::fromLatin1(lowerName(state));
}

bool isTerminalRunState(QuantRunState state)
{
    return state == QuantRunState::stopped || state == QuantRunState::completed || state == QuantRunState::failed;
}

// A step to the same state is refused, as is any step out of a terminal state. created cannot go
// straight to failed, and stopped is reached only through stopping: running to stopped gives
// false, while running to stopping and then stopping to stopped both give true.
bool isRunStateEdge(QuantRunState from, QuantRunState to)
{
    using S = QuantRunState;
    switch (from) {
    case S::created:
        return to == S::validating || to == S::stopping;
    case S::validating:
        return to == S::starting || to == S::failed || to == S::stopping;
    case S::starting:
        return to == S::running || to == S::failed || to == S::stopping;
    case S::running:
        return to == S::completed || to == S::failed || to == S::stopping;
    case S::stopping:
        return to == S::stopped || to == S::failed;
    case S::stopped:
    case S::completed:
    case S::failed:
        return false;
    }
    return false;
}

} // namespace tavrin
