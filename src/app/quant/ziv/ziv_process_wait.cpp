/*
 * Turns a process's start and exit into awaitable answers. Both functions answer at once when the
 * process state already settles the question; otherwise they connect signals, and for an exit also
 * a timer, to one shared state and suspend on it. The first event to reach end() stores the
 * outcome, drops the other sources and queues the coroutine's resumption.
 */
#include "app/quant/ziv/ziv_process_wait.h"

#include "app/utils/clock/clock.h"

#include <QCoreApplication>
#include <QProcess>

#include <coroutine>
#include <memory>
#include <vector>

namespace tavrin {

namespace {

// One wait for the first of a few process signals or a timer; resumes
// once, with whether a signal came first (true) or what the signal said.
// QCoro copies awaiters, so the connections live in one shared state.
class ProcessSignalAwaiter {
public:
    struct State {
        std::coroutine_handle<> waiting;
        std::vector<QMetaObject::Connection> connections;
        Timer timer;
        bool result = false;
        bool done = false;

        // The first call wins: a timeout after the finish cannot turn true into false. The
        // resumption is queued, not run here, so the signal handler that called this returns
        // first.
        void end(bool outcome)
        {
            if (done)
                return;
            done = true;
            result = outcome;
            for (const QMetaObject::Connection &connection : connections)
                QObject::disconnect(connection);
            connections.clear();
            timer.cancel();
            if (const std::coroutine_handle<> handle = std::exchange(waiting, {}))
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
        }
    };

    explicit ProcessSignalAwaiter(std::shared_ptr<State> state) : state_(std::move(state)) {}

    // True if end() ran before the await; it then found no handle to resume, so suspending would
    // wait forever.
    bool await_ready() const noexcept { return state_->done; }
    void await_suspend(std::coroutine_handle<> waiting) noexcept { state_->waiting = waiting; }
    bool await_resume() const noexcept { return state_->result; }

private:
    std::shared_ptr<State> state_;
};

} // namespace

QCoro::Task<bool> processStarted(QProcess &process)
{
    auto state = std::make_shared<ProcessSignalAwaiter::State>();
    if (process.state() == QProcess::Running)
        co_return true;
    if (process.state() == QProcess::NotRunning)
        co_return false;
    // Only a process still in the Starting state gets here. The coroutine's own state variable
    // keeps the object behind raw alive during the wait.
    ProcessSignalAwaiter::State *raw = state.get();
    state->connections.push_back(QObject::connect(&process, &QProcess::started, &process, [raw] { raw->end(true); }));
    state->connections.push_back(QObject::connect(&process, &QProcess::errorOccurred, &process,
                                                  [raw](QProcess::ProcessError error) {
                                                      // Other errors, such as a crash, do not answer
                                                      // whether the start failed, so the wait goes on.
                                                      if (error == QProcess::FailedToStart)
                                                          raw->end(false);
                                                  }));
    co_return co_await ProcessSignalAwaiter(state);
}

QCoro::Task<bool> processExited(QProcess &process, std::chrono::milliseconds bound)
{
    if (process.state() == QProcess::NotRunning)
        co_return true;
    auto state = std::make_shared<ProcessSignalAwaiter::State>();
    ProcessSignalAwaiter::State *raw = state.get();
    state->connections.push_back(QObject::connect(&process, &QProcess::finished, &process, [raw] { raw->end(true); }));
    state->timer = Clock::current().singleShot(bound, [raw] { raw->end(false); });
    co_return co_await ProcessSignalAwaiter(state);
}

} // namespace tavrin
