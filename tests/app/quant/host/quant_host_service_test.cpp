/*
 * Drives a QuantHostService through run lifecycles on a scripted runtime and a virtual clock, so
 * that a test decides when a launch settles or a time limit expires. A test admits a run, starts
 * or stops it through a detached task, then opens or fails a gate or advances the clock. It checks
 * the outcome text, the recorded events and the calls the runtime received. Much of this concerns
 * the slot, which the host must keep until clean-up is confirmed, even when the run itself has
 * already ended.
 */
#include "scripted_runtime.h"

#include "app/quant/backtest/cash/cash_book_fixture.h"
#include "app/quant/host/quant_host_failure.h"
#include "app/quant/host/quant_host_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <chrono>
#include <functional>

namespace tavrin::hosttest {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The refusal test changes one field of this record at a time, so everything else in it has to
// stay acceptable to createRun.
JsonObject runRecord(const QString &runId)
{
    const QString digest(64, u'e');
    return JsonObject{{u"schema_version"_s, 1}, {u"run_id"_s, runId}, {u"strategy_id"_s, "ema_cross"},
                      {u"source_sha256"_s, digest}, {u"parameters_sha256"_s, digest}, {u"binding_id"_s, "bundle:1"},
                      {u"dataset_id"_s, "p1:no-market-driver"}, {u"model"_s, "cash-long-ohlcv/1"},
                      {u"state"_s, "CREATED"}};
}

// Serves calls that throw directly, such as createRun; failures of tasks go through begin and
// failureText instead.
QString failureOf(const std::function<void()> &call)
{
    try {
        call();
        return u"ok"_s;
    } catch (const TavrinException &error) {
        return error.toString();
    }
}

QString failureText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const TavrinException &failure) {
        return failure.toString();
    }
}

// A host over the scripted runtime on virtual time, with every event of
// the runs it follows written as "<kind> <STATE> #<sequence> slot=<0|1>
// clean=<0|1>".
class QuantHostServiceTest : public ::testing::Test {
protected:
    QuantHostServiceTest()
        : runtime(std::make_shared<ScriptedRuntime>()),
          host(runtime, std::make_shared<const QuantSchemaValidator>(cashtest::validator()))
    {
    }

    QString admit(const QString &runId)
    {
        host.createRun(runRecord(runId));
        // Subscribing comes after createRun, so the first event in a trace is #2.
        subscriptions.push_back(host.subscribeRunEvents(runId, [this](const QuantRunEvent &event) {
            const QuantRunSnapshot &s = event.snapshot;
            traces[s.runId()].append(u"%1 %2 #%3 slot=%4 clean=%5"_s.arg(event.kind, s.record.value(u"state").toString())
                                         .arg(s.sequence)
                                         .arg(int(s.holdsSlot))
                                         .arg(int(s.cleanupConfirmed)));
        }));
        return runId;
    }

    // Starts a task without waiting; its failure text lands in `outcome`.
    void begin(QCoro::Task<void> work, QString *outcome = nullptr)
    {
        // The task and the pointer are parameters, not captures, because parameters live in the
        // coroutine frame, while captures would die with the temporary lambda once the coroutine
        // suspends.
        startDetached(
            [](QCoro::Task<void> work, QString *outcome) -> QCoro::Task<void> {
                try {
                    co_await std::move(work);
                    if (outcome)
                        *outcome = u"done"_s;
                } catch (...) {
                    if (outcome)
                        *outcome = failureText(std::current_exception());
                }
            }(std::move(work), outcome),
            u"a host call in a test"_s);
        // Runs what is ready without advancing virtual time, so a task that needs a gate or a time
        // limit is still pending on return.
        clock.runPending();
    }

    QString outcomeOf(QCoro::Task<void> work)
    {
        // The task writes to this local, so the call has to settle within begin. Tests that wait
        // for a gate or a time limit pass begin a string of their own.
        QString outcome = u"pending"_s;
        begin(std::move(work), &outcome);
        return outcome;
    }

    // Starts the run and settles its launch with a fresh session.
    std::shared_ptr<ScriptedSession> startRunning(const QString &runId)
    {
        // The start has to come first: it takes the run as far as the launch, which then waits on
        // the gate. Opening the gate with the session takes the run on to RUNNING.
        begin(host.startRun(runId));
        const std::shared_ptr<ScriptedSession> session = runtime->session(runId);
        runtime->launchGate(runId).open(session);
        clock.runPending();
        return session;
    }

    // Leaves an empty list behind, so the next call shows only what has happened since.
    QStringList trace(const QString &runId) { return std::exchange(traces[runId], {}); }

    // Members are built in this order and destroyed in reverse. The clock override is in place
    // before the host is made and outlasts it, and the subscriptions go before the traces their
    // callbacks write to.
    VirtualClock clock;
    Clock::Override useClock{clock};
    std::shared_ptr<ScriptedRuntime> runtime;
    QuantHostService host;
    std::map<QString, QStringList> traces;
    std::vector<Subscription> subscriptions;
};

TEST_F(QuantHostServiceTest, RunsFromStartToCompletedAndFreesItsSlotOnceCleanedUp)
{
    const QString id = admit(u"run:1:1"_s);
    const std::shared_ptr<ScriptedSession> session = startRunning(id);
    EXPECT_TRUE(host.getRun(id).ordersOpen);
    // The run now ends by itself. COMPLETED (#6) is emitted with the slot still held, and only the
    // confirmed clean-up in #7 frees it.
    session->end.open(true);
    clock.runPending();
    EXPECT_EQ(trace(id), (QStringList{u"state VALIDATING #2 slot=1 clean=0"_s, u"state STARTING #3 slot=1 clean=0"_s,
                                      u"resources STARTING #4 slot=1 clean=0"_s, u"state RUNNING #5 slot=1 clean=0"_s,
                                      u"state COMPLETED #6 slot=1 clean=0"_s, u"resources COMPLETED #7 slot=0 clean=1"_s}));
    EXPECT_EQ(runtime->calls, (QStringList{u"launch run:1:1"_s, u"session cleanup run:1:1"_s, u"abort run:1:1"_s}));
    EXPECT_EQ(host.activeSlots(), 0);
    EXPECT_FALSE(host.getRun(id).ordersOpen);
    EXPECT_EQ(host.getRun(id).record.value(u"state").toString(), u"COMPLETED"_s);

    // A stop of a completed run is done at once and emits nothing.
    EXPECT_EQ(outcomeOf(host.stopRun(id)), u"done"_s);
    EXPECT_EQ(host.getRun(id).sequence, 7);
}

// A created run holds no slot and has launched nothing, so it counts as clean from the first event
// and the runtime gets no call, not even an abort. It still passes through STOPPING, and cannot be
// started afterwards.
TEST_F(QuantHostServiceTest, StopsACreatedRunWithoutTheRuntime)
{
    const QString id = admit(u"run:1:1"_s);
    EXPECT_EQ(outcomeOf(host.stopRun(id)), u"done"_s);
    EXPECT_EQ(trace(id), (QStringList{u"state STOPPING #2 slot=0 clean=1"_s, u"state STOPPED #3 slot=0 clean=1"_s}));
    EXPECT_TRUE(runtime->calls.isEmpty());
    EXPECT_EQ(outcomeOf(host.startRun(id)), u"Bad state: Run cannot start"_s);
}

TEST_F(QuantHostServiceTest, StopWhileStartingFreesTheSlotOnlyAfterTheLaunchSettles)
{
    const QString id = admit(u"run:1:1"_s);
    QString started = u"pending"_s;
    begin(host.startRun(id), &started);
    QString first = u"pending"_s;
    QString second = u"pending"_s;
    // Both stops finish while the launch is still held. The start does not, and the slot stays
    // taken because the launch may yet deliver a session.
    begin(host.stopRun(id), &first);
    begin(host.stopRun(id), &second);
    EXPECT_EQ(first, u"done"_s);
    EXPECT_EQ(second, u"done"_s);
    EXPECT_EQ(started, u"pending"_s);
    EXPECT_EQ(host.activeSlots(), 1);

    const std::shared_ptr<ScriptedSession> late = runtime->session(id);
    // The session arrives after the stop, so the host has to clean it up and abort a second time
    // before #8 gives back the slot.
    runtime->launchGate(id).open(late);
    clock.runPending();
    EXPECT_EQ(started, u"done"_s);
    EXPECT_EQ(trace(id), (QStringList{u"state VALIDATING #2 slot=1 clean=0"_s, u"state STARTING #3 slot=1 clean=0"_s,
                                      u"state STOPPING #4 slot=1 clean=0"_s, u"resources STOPPING #5 slot=1 clean=0"_s,
                                      u"state STOPPED #6 slot=1 clean=0"_s, u"resources STOPPED #7 slot=1 clean=0"_s,
                                      u"resources STOPPED #8 slot=0 clean=1"_s}));
    EXPECT_EQ(runtime->calls, (QStringList{u"launch run:1:1"_s, u"abort run:1:1"_s, u"session cleanup run:1:1"_s,
                                           u"abort run:1:1"_s}));
    EXPECT_EQ(host.activeSlots(), 0);
}

TEST_F(QuantHostServiceTest, StopWhileRunningStopsTheSession)
{
    const QString id = admit(u"run:1:1"_s);
    startRunning(id);
    // Discards #2 to #5, so the next expectation begins at STOPPING.
    trace(id);
    EXPECT_EQ(outcomeOf(host.stopRun(id)), u"done"_s);
    EXPECT_EQ(trace(id), (QStringList{u"state STOPPING #6 slot=1 clean=0"_s, u"state STOPPED #7 slot=0 clean=1"_s}));
    // A session that stops in time needs no abort: the stop confirms the clean-up, and STOPPED
    // itself frees the slot.
    EXPECT_EQ(runtime->calls, (QStringList{u"launch run:1:1"_s, u"stop run:1:1"_s}));
    EXPECT_EQ(host.activeSlots(), 0);
}

TEST_F(QuantHostServiceTest, AFailingLaunchFailsTheRunWithItsDiagnostics)
{
    const QString id = admit(u"run:1:1"_s);
    QString started = u"pending"_s;
    begin(host.startRun(id), &started);
    // A failed launch delivers no session, so the abort alone confirms the clean-up (#5). The slot
    // is freed one event later, with FAILED (#6).
    runtime->launchGate(id).fail(std::make_exception_ptr(StateError(u"worker exited"_s)));
    clock.runPending();
    EXPECT_EQ(started, u"done"_s) << "a failed start is the run's, not the caller's";
    EXPECT_EQ(trace(id), (QStringList{u"state VALIDATING #2 slot=1 clean=0"_s, u"state STARTING #3 slot=1 clean=0"_s,
                                      u"resources STARTING #4 slot=1 clean=0"_s, u"resources STARTING #5 slot=1 clean=1"_s,
                                      u"state FAILED #6 slot=0 clean=1"_s}));
    EXPECT_EQ(host.getRun(id).failure,
              u"Bad state: worker exited; launch_diagnostics={elapsed_us: 12, cancelled: false, stages: [spawn]}"_s);
}

TEST_F(QuantHostServiceTest, ALaunchPastThirtySecondsFailsAndIsCleanedUpWhenItSettles)
{
    const QString id = admit(u"run:1:1"_s);
    QString started = u"pending"_s;
    begin(host.startRun(id), &started);
    // This stops 1 ms short of the 30 s limit; the next step reaches 30000 ms and settles the
    // start, with the timeout stored as the run's failure.
    clock.advanceBy(29999ms);
    EXPECT_EQ(started, u"pending"_s);
    clock.advanceBy(1ms);
    EXPECT_EQ(started, u"done"_s);
    EXPECT_EQ(host.getRun(id).failure, u"TimeoutException: The runtime did not launch the run within 30 s; "
                                       "launch_diagnostics={elapsed_us: 12, cancelled: false, stages: [spawn]}"_s);
    EXPECT_EQ(host.activeSlots(), 1) << "the launch is still in flight";

    // A session that arrives after the timeout is treated like one that arrives after a stop:
    // session clean-up, a second abort, and only then slot=0.
    runtime->launchGate(id).open(runtime->session(id));
    clock.runPending();
    EXPECT_EQ(trace(id), (QStringList{u"state VALIDATING #2 slot=1 clean=0"_s, u"state STARTING #3 slot=1 clean=0"_s,
                                      u"resources STARTING #4 slot=1 clean=0"_s, u"state FAILED #5 slot=1 clean=0"_s,
                                      u"resources FAILED #6 slot=1 clean=0"_s, u"resources FAILED #7 slot=0 clean=1"_s}));
    EXPECT_EQ(runtime->calls, (QStringList{u"launch run:1:1"_s, u"abort run:1:1"_s, u"session cleanup run:1:1"_s,
                                           u"abort run:1:1"_s}));
    EXPECT_EQ(host.activeSlots(), 0);
}

TEST_F(QuantHostServiceTest, AStopPastFiveSecondsFailsTheRun)
{
    const QString id = admit(u"run:1:1"_s);
    const std::shared_ptr<ScriptedSession> session = startRunning(id);
    // A held stop does not settle by itself, so the host's 5 s limit decides. The diagnostics set
    // below end up in the failure text, behind the timeout message.
    session->stopStep.kind = Step::Kind::held;
    session->diagnostics = u"worker 4242 still open"_s;
    trace(id);
    QString stopped = u"pending"_s;
    begin(host.stopRun(id), &stopped);
    clock.advanceBy(5s);
    EXPECT_EQ(stopped, u"done"_s);
    EXPECT_EQ(trace(id), (QStringList{u"state STOPPING #6 slot=1 clean=0"_s, u"resources STOPPING #7 slot=1 clean=1"_s,
                                      u"state FAILED #8 slot=0 clean=1"_s}));
    EXPECT_EQ(host.getRun(id).failure,
              u"TimeoutException: The run's session did not stop within 5 s; cleanup_diagnostics=worker 4242 still open"_s);
    EXPECT_EQ(host.activeSlots(), 0);
}

TEST_F(QuantHostServiceTest, AFailingAbortKeepsTheSlotUntilARetryConfirms)
{
    const QString id = admit(u"run:1:1"_s);
    // The launch error becomes the run's failure, while the refused abort goes to cleanupErrors
    // and leaves the clean-up unconfirmed. That is why a FAILED run still holds its slot here.
    runtime->aborts[id] = Step{Step::Kind::fails, u"abort refused"_s, {}};
    begin(host.startRun(id));
    runtime->launchGate(id).fail(std::make_exception_ptr(StateError(u"no worker"_s)));
    clock.runPending();
    EXPECT_EQ(host.getRun(id).state, QuantRunState::failed);
    EXPECT_TRUE(host.getRun(id).holdsSlot);
    EXPECT_EQ(host.getRun(id).cleanupErrors,
              (QStringList{u"Bad state: abort refused; launch_diagnostics={elapsed_us: 12, cancelled: false, stages: [spawn]}"_s}));
    EXPECT_EQ(trace(id).mid(3), (QStringList{u"cleanupFailure STARTING #5 slot=1 clean=0"_s,
                                             u"resources STARTING #6 slot=1 clean=0"_s, u"state FAILED #7 slot=1 clean=0"_s}));

    // A default Step lets the abort succeed, so the retry can confirm the clean-up. The state
    // stays FAILED; only the resources change.
    runtime->aborts[id] = Step{};
    EXPECT_EQ(outcomeOf(host.retryCleanup(id)), u"done"_s);
    EXPECT_EQ(trace(id), (QStringList{u"resources FAILED #8 slot=0 clean=1"_s}));
    EXPECT_EQ(host.activeSlots(), 0);

    const QString live = admit(u"run:2:1"_s);
    startRunning(live);
    EXPECT_EQ(outcomeOf(host.retryCleanup(live)), u"Bad state: Cannot clean up a live run without stopping it"_s);
}

TEST_F(QuantHostServiceTest, AThirdStartWaitsForAFreeSlot)
{
    const QString a = admit(u"run:1:1"_s);
    const QString b = admit(u"run:2:1"_s);
    const QString c = admit(u"run:3:1"_s);
    const std::shared_ptr<ScriptedSession> first = startRunning(a);
    startRunning(b);
    // Two runs may hold slots at once. The refused start leaves the third run in CREATED, so it
    // can be started again below, after the first has completed and given back its slot.
    EXPECT_EQ(outcomeOf(host.startRun(c)), u"QuantHostFailure(RESOURCE_LIMIT): Concurrent run limit"_s);
    EXPECT_EQ(host.getRun(c).state, QuantRunState::created);
    first->end.open(true);
    clock.runPending();
    EXPECT_EQ(host.activeSlots(), 1);
    startRunning(c);
    EXPECT_EQ(host.getRun(c).state, QuantRunState::running);
    EXPECT_EQ(host.activeSlots(), 2);
}

TEST_F(QuantHostServiceTest, RefusesRecordsItCannotAdmit)
{
    admit(u"run:1:1"_s);
    auto refusal = [this](const JsonObject &record) { return failureOf([&] { host.createRun(record); }); };
    EXPECT_EQ(refusal(runRecord(u"run:1:1"_s)), u"QuantHostFailure(INVALID_ARGUMENT): Duplicate run ID"_s);
    JsonObject running = runRecord(u"run:5:1"_s);
    running.insert(u"state"_s, u"RUNNING"_s);
    EXPECT_EQ(refusal(running), u"QuantHostFailure(INVALID_ARGUMENT): New runs must start in CREATED"_s);
    // The wording for a malformed run ID is left open; the check is only that the record is
    // refused.
    EXPECT_NE(refusal(runRecord(u"not-a-run"_s)), u"ok"_s);
    EXPECT_EQ(outcomeOf(host.stopRun(u"run:9:9"_s)), u"QuantHostFailure(INVALID_ARGUMENT): Unknown run"_s);
}

TEST_F(QuantHostServiceTest, CloseFailsWhileResourcesArePendingAndClosesTheStreamWhenClean)
{
    const QString stuck = admit(u"run:1:1"_s);
    const QString idle = admit(u"run:2:1"_s);
    runtime->aborts[stuck] = Step{Step::Kind::fails, u"abort refused"_s, {}};
    // The launch stays in flight and the abort is set to fail, so close finds one resource it
    // cannot confirm. It stops the idle run all the same.
    begin(host.startRun(stuck));
    trace(stuck);
    EXPECT_EQ(outcomeOf(host.close()),
              u"QuantHostFailure(RESOURCE_CLEANUP_PENDING): Host still owns 1 unconfirmed runtime resource(s)"_s);
    EXPECT_EQ(host.getRun(idle).state, QuantRunState::stopped);
    EXPECT_EQ(trace(stuck), (QStringList{u"state STOPPING #4 slot=1 clean=0"_s, u"cleanupFailure STOPPING #5 slot=1 clean=0"_s,
                                         u"resources STOPPING #6 slot=1 clean=0"_s, u"state STOPPED #7 slot=1 clean=0"_s}));
    // A failed close is not undone: new runs stay refused, yet close may be called again.
    EXPECT_EQ(failureOf([&] { host.createRun(runRecord(u"run:3:1"_s)); }), u"Bad state: Host is closing"_s);

    // The stream stays open: the settling launch's clean-up is seen.
    runtime->aborts[stuck] = Step{};
    // With the abort working, settling the launch is enough for the host to finish the clean-up,
    // and the second close can succeed.
    runtime->launchGate(stuck).open(runtime->session(stuck));
    clock.runPending();
    EXPECT_EQ(trace(stuck), (QStringList{u"resources STOPPED #8 slot=1 clean=0"_s, u"resources STOPPED #9 slot=0 clean=1"_s}));
    EXPECT_EQ(outcomeOf(host.close()), u"done"_s);
    // After a successful close, a new subscription comes back inactive.
    EXPECT_FALSE(host.subscribeRunEvents(stuck, [](const QuantRunEvent &) {}).isActive());
}

} // namespace
} // namespace tavrin::hosttest
