#pragma once

#include "app/quant/host/quant_host_runtime.h"
#include "app/quant/host/quant_run_snapshot.h"
#include "app/utils/json/json_value.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

namespace tavrin {

class QuantSchemaValidator;

// The run registry of one account's local quant host. It admits runs from
// validated run records, starts them through the runtime, stops and fails
// them, and gives a run's execution slot back only once the run is
// terminal, its launch has settled and its clean-up is confirmed. At most
// two runs hold a slot. Every change is published as a QuantRunEvent to
// the run's subscribers, in a later turn of the event loop, in emission
// order. Runs live in memory only.
//
// Time limits run on the current clock: 30 s for a launch, 5 s for a
// session's stop, 5 s for each step of a clean-up pass (the session's
// clean-up, the runtime's abort). Stop and clean-up are single flight per
// run: every caller joins the one in progress.
//
// UI thread only. Work in flight keeps the host's state alive until it
// ends, also when this object goes first.
class QuantHostService {
public:
    static constexpr int kSlotLimit = 2;
    static constexpr std::chrono::milliseconds kLaunchLimit{30000};
    static constexpr std::chrono::milliseconds kStopLimit{5000};
    static constexpr std::chrono::milliseconds kAbortLimit{5000};

    QuantHostService(std::shared_ptr<QuantHostRuntime> runtime, std::shared_ptr<const QuantSchemaValidator> validator);
    ~QuantHostService();
    QuantHostService(const QuantHostService &) = delete;
    QuantHostService &operator=(const QuantHostService &) = delete;

    // Admits a run record in state "CREATED" and emits "state". StateError
    // "Host is closing"; the validator's failure; QuantHostFailure
    // "INVALID_ARGUMENT" "New runs must start in CREATED" or "Duplicate
    // run ID".
    QuantRunSnapshot createRun(const JsonObject &record);
    // The record checks of createRun.
    void validateStrategy(const JsonObject &record) const;

    // Starts the run and completes when the start has ended; a launch that
    // fails or outlives its limit fails the run (its snapshot tells), not
    // this task. Refuses, before anything changed: "Unknown run";
    // StateError "Run cannot start" while closing or when the run is not
    // created; QuantHostFailure "RESOURCE_LIMIT" "Concurrent run limit".
    QCoro::Task<void> startRun(QString runId);
    // Stops the run; every later call joins the same stop. A terminal run
    // that was never stopped completes at once.
    QCoro::Task<void> stopRun(QString runId);
    // Fails the run with the error, as a failure of the run itself would.
    QCoro::Task<void> failRun(QString runId, std::exception_ptr error);
    // Runs the run's clean-up again. StateError "Cannot clean up a live
    // run without stopping it" for a run neither stopped nor terminal.
    QCoro::Task<void> retryCleanup(QString runId);
    QuantRunSnapshot getRun(const QString &runId) const;
    // The run's events from now on. "Unknown run" for an unknown run; after
    // close an inactive subscription.
    [[nodiscard]] Subscription subscribeRunEvents(const QString &runId,
                                                  std::function<void(const QuantRunEvent &)> listener) const;

    // Refuses new runs and starts, stops every run (in admission order)
    // and waits for all; then fails with QuantHostFailure
    // "RESOURCE_CLEANUP_PENDING" while slots are still held (the event
    // stream stays open), else closes the event stream.
    QCoro::Task<void> close();

    int activeSlots() const;
    bool isClosing() const;

private:
    class Core;
    std::shared_ptr<Core> core_;
};

} // namespace tavrin
