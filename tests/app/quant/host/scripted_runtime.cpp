/*
 * Plays the runtime and its sessions for tests. Launch, abort, stop and cleanup log themselves
 * before they wait, so a held call already shows in the log. Each then waits on a gate or runs a
 * step. Settling a gate queues its waiters on the application object, so a QCoreApplication must
 * exist and its event loop must run before they go on.
 */
#include "scripted_runtime.h"

#include "app/utils/errors/exceptions.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace tavrin::hosttest {

template <typename T>
void Gate<T>::settle() const
{
    // Taking the list out first leaves it empty, so settling again cannot resume the same handle
    // twice.
    for (const std::coroutine_handle<> handle : std::exchange(state_->waiting, {}))
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
}

template class Gate<bool>;
template class Gate<std::shared_ptr<QuantRuntimeSession>>;

QCoro::Task<void> Step::run() const
{
    if (kind == Kind::fails)
        throw StateError(failure);
    if (kind == Kind::held)
        co_await gate.wait();
}

QCoro::Task<void> ScriptedSession::finished()
{
    co_await end.wait();
}

QCoro::Task<void> ScriptedSession::stop()
{
    calls_.append(QStringLiteral("stop ") + runId_);
    co_await stopStep.run();
    // A stopped worker has ended.
    if (!end.isSettled())
        end.open(true);
}

QCoro::Task<void> ScriptedSession::cleanup()
{
    calls_.append(QStringLiteral("session cleanup ") + runId_);
    co_await cleanupStep.run();
}

QCoro::Task<std::shared_ptr<QuantRuntimeSession>> ScriptedRuntime::launch(QuantRunSnapshot run)
{
    const QString runId = run.runId();
    calls.append(QStringLiteral("launch ") + runId);
    // The copy shares the gate's state, so the wait does not depend on the map entry.
    const Gate<std::shared_ptr<QuantRuntimeSession>> gate = launchGate(runId);
    co_return co_await gate.wait();
}

QCoro::Task<void> ScriptedRuntime::abort(QString runId)
{
    calls.append(QStringLiteral("abort ") + runId);
    // A run with no script gets a default Step, which is done at once.
    const Step step = aborts[runId];
    co_await step.run();
}

JsonObject ScriptedRuntime::launchDiagnostics(const QString &runId) const
{
    if (!launches.contains(runId))
        return JsonObject{{QStringLiteral("stage"), "not_registered"}};
    return JsonObject{{QStringLiteral("elapsed_us"), 12}, {QStringLiteral("cancelled"), false},
                      {QStringLiteral("stages"), JsonArray{"spawn"}}};
}

} // namespace tavrin::hosttest
