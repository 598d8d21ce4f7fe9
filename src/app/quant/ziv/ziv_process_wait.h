#pragma once

#include <QCoroTask>

#include <chrono>

class QProcess;

namespace tavrin {

// Waits on the engine peer's process without blocking the event loop. The
// process must outlive the wait; the waiting coroutine resumes in a later
// turn of the event loop.

// Whether the process started (false: it failed to start).
QCoro::Task<bool> processStarted(QProcess &process);

// Whether the process has ended within the bound, measured on
// Clock::current() (true at once when it is not running).
QCoro::Task<bool> processExited(QProcess &process, std::chrono::milliseconds bound);

} // namespace tavrin
