#pragma once

#include <QCoroTask>

#include <chrono>

namespace tavrin {

// Runs the task and the event loop until it ends or the limit passes: a
// picture must not hang the whole run on one load that stays unanswered.
// Answers whether the task ended in time; one that did not runs on.
bool waitAtMost(QCoro::Task<void> task, std::chrono::milliseconds limit);

} // namespace tavrin
