/*
 * Keeps each admitted run as a shared record inside Core and moves it from CREATED to an end state
 * through coroutines that the public methods hand over to. start() takes a slot and launches,
 * launch() settles the runtime's answer and hands the session to watch(), and a stop, a failure or
 * the session's end leads to releasing its resources. The slot goes back once end state, settled
 * launch and confirmed clean-up have come together, in whatever order. The coroutines coordinate
 * through the run's record, so its state is checked again after a wait.
 */
#include "app/quant/host/quant_host_service.h"

#include "app/quant/contracts/schema_validator.h"
#include "app/quant/host/quant_failure_text.h"
#include "app/quant/host/quant_host_failure.h"
#include "app/quant/host/quant_plain_text_form.h"
#include "app/quant/host/quant_time_limit.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/async/shared_operation.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/event_bus/event_bus.h"

#include <QHash>
#include <QList>

#include <optional>
#include <vector>

namespace tavrin {

namespace {

using S = QuantRunState;

const QString kStateEvent = QStringLiteral("state");
const QString kResourcesEvent = QStringLiteral("resources");
const QString kCleanupFailureEvent = QStringLiteral("cleanupFailure");

[[noreturn]] void unknownRun()
{
    throw QuantHostFailure(QStringLiteral("INVALID_ARGUMENT"), QStringLiteral("Unknown run"));
}

// The host's record of one run.
struct Run {
    JsonObject record;
    S state = S::created;
    qint64 sequence = 0;
    bool ordersOpen = false;
    bool holdsSlot = false;
    // A run never started has no launch and no resources, so this and cleanupConfirmed begin as
    // true and a stop from CREATED ends without a clean-up pass.
    bool launchDone = true;
    bool cleanupConfirmed = true;
    // Set by a stop and by a failure alike. From then on start() leaves the state alone, and a
    // launch that settles late begins a clean-up.
    bool stopRequested = false;
    // Moves whenever the run's runtime resources may have changed: a clean-up
    // pass confirms only when it did not move while the pass ran.
    qint64 resourceEpoch = 0;
    bool sessionFinished = false;
    std::optional<SharedOperation<void>> cleanupFuture;
    std::optional<QString> failure;
    QStringList cleanupErrors;
    std::shared_ptr<QuantRuntimeSession> session;
    std::optional<SharedOperation<void>> stopFuture;

    bool terminal() const { return isTerminalRunState(state); }
    QString runId() const { return record.value(u"run_id").toString(); }
};

using RunPtr = std::shared_ptr<Run>;

} // namespace

class QuantHostService::Core : public std::enable_shared_from_this<Core> {
public:
    Core(std::shared_ptr<QuantHostRuntime> runtime, std::shared_ptr<const QuantSchemaValidator> validator)
        : runtime_(std::move(runtime)), validator_(std::move(validator))
    {
    }

    std::shared_ptr<QuantHostRuntime> runtime_;
    std::shared_ptr<const QuantSchemaValidator> validator_;
    QHash<QString, RunPtr> runs_;
    QList<RunPtr> admitted_;
    EventBus events_;
    bool eventsClosed_ = false;
    int activeSlots_ = 0;
    bool closing_ = false;

    RunPtr get(const QString &runId) const
    {
        const RunPtr run = runs_.value(runId);
        if (!run)
            unknownRun();
        return run;
    }

    static QuantRunSnapshot snapshot(const Run &run)
    {
        QuantRunSnapshot snapshot;
        snapshot.record = run.record;
        snapshot.record.insert(QStringLiteral("state"), quantRunStateName(run.state));
        snapshot.sequence = run.sequence;
        snapshot.state = run.state;
        snapshot.ordersOpen = run.ordersOpen;
        snapshot.failure = run.failure;
        snapshot.launchDone = run.launchDone;
        snapshot.cleanupConfirmed = run.cleanupConfirmed;
        snapshot.holdsSlot = run.holdsSlot;
        snapshot.cleanupErrors = run.cleanupErrors;
        return snapshot;
    }

    // Raises the sequence before the snapshot is taken, so the event carries its own number:
    // admission gives 1, then validating 2 and starting 3. The count goes on after the event
    // stream has closed.
    void publish(Run &run, const QString &kind)
    {
        run.sequence += 1;
        if (eventsClosed_)
            return;
        events_.fire(QuantRunEvent(kind, snapshot(run)));
    }

    // Called from both change() and cleanupPasses(), because the end state and the confirmation
    // may come in either order. Clearing holdsSlot with the count keeps a second call from
    // lowering it again.
    void releaseConfirmedSlot(Run &run)
    {
        if (!run.holdsSlot || !run.terminal() || !run.launchDone || !run.cleanupConfirmed)
            return;
        run.holdsSlot = false;
        activeSlots_ -= 1;
    }

    // A refused edge throws before anything is touched. The state is set first because the slot
    // check reads it, and the slot is released before the event so that the event's snapshot
    // already shows it.
    void change(Run &run, S target)
    {
        if (!isRunStateEdge(run.state, target))
            throw StateError(QStringLiteral("Illegal lifecycle edge"));
        run.state = target;
        if (run.terminal())
            run.ordersOpen = false;
        releaseConfirmedSlot(run);
        publish(run, kStateEvent);
    }

    // Uses the session's diagnostics when it has them, otherwise the launch's, as in "boom;
    // launch_diagnostics={stage: not_registered}". If collecting them throws, the bare failure
    // text is still returned.
    QString failureWithDiagnostics(const Run &run, const std::exception_ptr &error) const
    {
        const QString text = quantFailureText(error);
        try {
            if (run.session) {
                if (const std::optional<QString> diagnostics = run.session->cleanupDiagnostics())
                    return text + QStringLiteral("; cleanup_diagnostics=") + *diagnostics;
            }
            return text + QStringLiteral("; launch_diagnostics=")
                   + quantPlainTextForm(runtime_->launchDiagnostics(run.runId()));
        } catch (...) {
            return text;
        }
    }

    // The launch with its two handlers: they run when it settles, also
    // after the host stopped waiting for it.
    QCoro::Task<void> launch(RunPtr run)
    {
        // The coroutine itself holds just a plain this, so without this shared owner in its frame
        // Core could be destroyed during a wait.
        const auto self = shared_from_this();
        std::shared_ptr<QuantRuntimeSession> session;
        std::exception_ptr failure;
        try {
            session = co_await runtime_->launch(snapshot(*run));
            if (!session)
                throw StateError(QStringLiteral("Launch gave no session"));
        } catch (...) {
            failure = std::current_exception();
        }
        // Both move together with no wait between them, so a clean-up pass that began while the
        // launch was open cannot confirm on what it saw then.
        run->launchDone = true;
        run->resourceEpoch += 1;
        if (!failure) {
            run->session = session;
            run->cleanupConfirmed = false;
        }
        publish(*run, kResourcesEvent);
        if (!failure)
            startDetached(watch(run, session), QStringLiteral("Following a quant run"));
        // A stop or failure may have come while the launch was open, for instance after the 30 s
        // limit, when no pass could confirm yet.
        if (run->stopRequested)
            startDetached(cleanup(run), QStringLiteral("Cleaning up a quant run"));
        if (failure)
            std::rethrow_exception(failure);
    }

    // Follows a running session to its end.
    QCoro::Task<void> watch(RunPtr run, std::shared_ptr<QuantRuntimeSession> session)
    {
        const auto self = shared_from_this();
        // C++ does not allow co_await in a catch handler, so the failure is carried out of it
        // before fail() is awaited; start() and stop() do the same.
        std::exception_ptr failure;
        try {
            co_await session->finished();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            if (!run->terminal() && !run->stopRequested)
                co_await fail(run, failure);
            co_return;
        }
        // Set in whatever state the run is: if start() has not reached running yet, it reads this
        // flag and completes the run itself.
        run->sessionFinished = true;
        if (run->state == S::running) {
            // The slot is still held after this change; the clean-up that follows gives it back
            // once confirmed.
            change(*run, S::completed);
            co_await cleanup(run);
        }
    }

    QCoro::Task<void> start(RunPtr run)
    {
        const auto self = shared_from_this();
        // A QCoro task runs at once when called, so no wait lies between startRun()'s limit check
        // and this line, and two starts cannot both take the last slot.
        activeSlots_ += 1;
        run->holdsSlot = true;
        run->launchDone = false;
        run->cleanupConfirmed = false;
        run->resourceEpoch += 1;
        bool launchObtained = false;
        bool completed = false;
        std::exception_ptr failure;
        try {
            change(*run, S::validating);
            change(*run, S::starting);
            // If one of the changes above throws, there is no launch to set launchDone; the
            // failure branch below then does it, or the slot would stay held.
            QCoro::Task<void> launching = launch(run);
            launchObtained = true;
            // Giving up after 30 s does not settle the launch: launchDone stays false, so the run
            // fails but keeps its slot until launch() settles and a clean-up is confirmed.
            co_await awaitWithin(std::move(launching), kLaunchLimit,
                                 QStringLiteral("The runtime did not launch the run within 30 s"));
            if (!run->terminal() && !run->stopRequested) {
                // Set before the change so that the running event shows it. For a session that has
                // already ended, orders stay closed and the run goes straight on to completed.
                run->ordersOpen = !run->sessionFinished;
                change(*run, S::running);
                if (run->sessionFinished) {
                    change(*run, S::completed);
                    completed = true;
                }
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            if (!launchObtained) {
                run->launchDone = true;
                run->resourceEpoch += 1;
            }
            if (!run->terminal() && !run->stopRequested)
                co_await fail(run, failure);
        } else if (completed) {
            co_await cleanup(run);
        }
    }

    QCoro::Task<void> stopRun(RunPtr run)
    {
        const auto self = shared_from_this();
        if (!run->stopFuture) {
            if (run->terminal())
                co_return;
            // Both flags come before the change and before stop() begins: the event then shows
            // orders closed, and watch() does not fail the run when its session breaks off during
            // the stop.
            run->ordersOpen = false;
            run->stopRequested = true;
            change(*run, S::stopping);
            run->stopFuture.emplace(stop(run));
        }
        const SharedOperation<void> stopping = *run->stopFuture;
        co_await stopping.join();
    }

    QCoro::Task<void> stop(RunPtr run)
    {
        const auto self = shared_from_this();
        std::exception_ptr failure;
        try {
            if (run->session) {
                co_await awaitWithin(run->session->stop(), kStopLimit,
                                     QStringLiteral("The run's session did not stop within 5 s"));
                // A session stop that succeeds counts as the confirmed clean-up, so no pass
                // follows it.
                run->cleanupConfirmed = true;
            } else {
                co_await cleanup(run);
            }
            // fail() may have ended the run during the wait. If it has only recorded a failure so
            // far, the run ends as failed rather than stopped.
            if (!run->terminal())
                change(*run, run->failure ? S::failed : S::stopped);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            co_await fail(run, failure);
    }

    QCoro::Task<void> fail(RunPtr run, std::exception_ptr error)
    {
        const auto self = shared_from_this();
        if (run->terminal())
            co_return;
        run->ordersOpen = false;
        run->stopRequested = true;
        // The first failure stays; a later one does not replace it.
        if (!run->failure)
            run->failure = failureWithDiagnostics(*run, error);
        // The run turns failed only after this returns, and does so even when the clean-up was not
        // confirmed; the slot then stays held until a later one is.
        co_await cleanup(run);
        if (!run->terminal())
            change(*run, S::failed);
    }

    // One clean-up at a time per run: later callers join it.
    QCoro::Task<void> cleanup(RunPtr run)
    {
        const auto self = shared_from_this();
        if (run->cleanupConfirmed)
            co_return;
        if (!run->cleanupFuture) {
            // cleanupPasses() runs at once and empties cleanupFuture at its end, so storing passes
            // that have already ended would make later clean-ups join them and do nothing.
            SharedOperation<void> passes(cleanupPasses(run));
            // Passes that ended at once have nothing left to share.
            if (!passes.isFinished())
                run->cleanupFuture = passes;
            co_await passes.join();
            co_return;
        }
        const SharedOperation<void> running = *run->cleanupFuture;
        co_await running.join();
    }

    QCoro::Task<void> cleanupPasses(RunPtr run)
    {
        const auto self = shared_from_this();
        std::exception_ptr unexpected;
        try {
            // Suppose a pass begins at epoch 1 with the launch open. If nothing changes, it ends
            // unconfirmed, and launch() begins another clean-up when it settles. If the launch
            // settles during the pass, the epoch becomes 2 and the loop makes a second pass, which
            // can confirm.
            while (!run->cleanupConfirmed) {
                const bool launchWasDone = run->launchDone;
                const qint64 epoch = run->resourceEpoch;
                std::exception_ptr passFailure;
                try {
                    if (const std::shared_ptr<QuantRuntimeSession> session = run->session)
                        co_await awaitWithin(session->cleanup(), kAbortLimit,
                                             QStringLiteral("The run's session did not clean up within 5 s"));
                    co_await awaitWithin(runtime_->abort(run->runId()), kAbortLimit,
                                         QStringLiteral("The runtime did not abort the launch within 5 s"));
                } catch (...) {
                    passFailure = std::current_exception();
                }
                if (!passFailure) {
                    if (launchWasDone && run->resourceEpoch == epoch)
                        run->cleanupConfirmed = true;
                } else {
                    run->cleanupErrors.append(failureWithDiagnostics(*run, passFailure));
                    publish(*run, kCleanupFailureEvent);
                }
                // A pass that failed with the epoch unmoved is not repeated here; retryCleanup()
                // can start a new one.
                if (run->resourceEpoch == epoch || !run->launchDone)
                    break;
            }
        } catch (...) {
            unexpected = std::current_exception();
        }
        if (!unexpected) {
            releaseConfirmedSlot(*run);
            publish(*run, kResourcesEvent);
        }
        run->cleanupFuture.reset();
        if (unexpected)
            std::rethrow_exception(unexpected);
    }

    QCoro::Task<void> close()
    {
        const auto self = shared_from_this();
        // Stays true even when close() fails; a later call joins the same stops and can finish
        // once retryCleanup() has freed the slots.
        closing_ = true;
        // The loop begins all stops before the first is awaited, so their time limits overlap
        // instead of adding up.
        std::vector<QCoro::Task<void>> stops;
        for (const RunPtr &run : admitted_)
            stops.push_back(stopRun(run));
        std::exception_ptr failure;
        // A failure does not end the waiting: the first one is kept and thrown after the remaining
        // stops have ended.
        for (QCoro::Task<void> &stopping : stops) {
            try {
                co_await std::move(stopping);
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
        }
        if (failure)
            std::rethrow_exception(failure);
        if (activeSlots_ != 0)
            throw QuantHostFailure(QStringLiteral("RESOURCE_CLEANUP_PENDING"),
                                   QStringLiteral("Host still owns %1 unconfirmed runtime resource(s)").arg(activeSlots_));
        eventsClosed_ = true;
    }
};

QuantHostService::QuantHostService(std::shared_ptr<QuantHostRuntime> runtime,
                                   std::shared_ptr<const QuantSchemaValidator> validator)
    : core_(std::make_shared<Core>(std::move(runtime), std::move(validator)))
{
}

QuantHostService::~QuantHostService() = default;

void QuantHostService::validateStrategy(const JsonObject &record) const
{
    core_->validator_->validate(u"RunRecord", record);
    if (record.value(u"state").toString() != u"CREATED")
        throw QuantHostFailure(QStringLiteral("INVALID_ARGUMENT"), QStringLiteral("New runs must start in CREATED"));
}

QuantRunSnapshot QuantHostService::createRun(const JsonObject &record)
{
    if (core_->closing_)
        throw StateError(QStringLiteral("Host is closing"));
    validateStrategy(record);
    const QString runId = record.value(u"run_id").toString();
    // Ended runs stay in runs_, so their IDs cannot be used again.
    if (core_->runs_.contains(runId))
        throw QuantHostFailure(QStringLiteral("INVALID_ARGUMENT"), QStringLiteral("Duplicate run ID"));
    auto run = std::make_shared<Run>();
    run->record = record;
    core_->runs_.insert(runId, run);
    core_->admitted_.append(run);
    core_->publish(*run, kStateEvent);
    return Core::snapshot(*run);
}

QCoro::Task<void> QuantHostService::startRun(QString runId)
{
    const std::shared_ptr<Core> core = core_;
    const RunPtr run = core->get(runId);
    if (core->closing_ || run->state != S::created)
        throw StateError(QStringLiteral("Run cannot start"));
    // Slots are counted, not live runs: a completed run whose clean-up is unconfirmed still takes
    // one. With two taken, a third run stays in CREATED and can be started later.
    if (core->activeSlots_ >= kSlotLimit)
        throw QuantHostFailure(QStringLiteral("RESOURCE_LIMIT"), QStringLiteral("Concurrent run limit"));
    co_await core->start(run);
}

QCoro::Task<void> QuantHostService::stopRun(QString runId)
{
    const std::shared_ptr<Core> core = core_;
    co_await core->stopRun(core->get(runId));
}

QCoro::Task<void> QuantHostService::failRun(QString runId, std::exception_ptr error)
{
    const std::shared_ptr<Core> core = core_;
    co_await core->fail(core->get(runId), std::move(error));
}

QCoro::Task<void> QuantHostService::retryCleanup(QString runId)
{
    const std::shared_ptr<Core> core = core_;
    const RunPtr run = core->get(runId);
    if (!run->stopRequested && !run->terminal())
        throw StateError(QStringLiteral("Cannot clean up a live run without stopping it"));
    co_await core->cleanup(run);
}

QuantRunSnapshot QuantHostService::getRun(const QString &runId) const
{
    return Core::snapshot(*core_->get(runId));
}

Subscription QuantHostService::subscribeRunEvents(const QString &runId,
                                                  std::function<void(const QuantRunEvent &)> listener) const
{
    (void)core_->get(runId);
    if (core_->eventsClosed_)
        return {};
    // One bus carries the events of all runs, so each subscription picks out its own run by ID.
    return core_->events_.subscribe<QuantRunEvent>([runId, listener = std::move(listener)](const QuantRunEvent &event) {
        if (event.snapshot.runId() == runId)
            listener(event);
    });
}

QCoro::Task<void> QuantHostService::close()
{
    const std::shared_ptr<Core> core = core_;
    co_await core->close();
}

int QuantHostService::activeSlots() const
{
    return core_->activeSlots_;
}

bool QuantHostService::isClosing() const
{
    return core_->closing_;
}

} // namespace tavrin
