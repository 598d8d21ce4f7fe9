#pragma once

#include "app/quant/host/quant_run_snapshot.h"
#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace tavrin {

// The running worker of one run, as the host sees it.
class QuantRuntimeSession {
public:
    virtual ~QuantRuntimeSession();

    // Completes when the worker has ended by itself; fails when it ended
    // in failure (or following it failed). Awaited once, by the host.
    virtual QCoro::Task<void> finished() = 0;
    // Stops the worker; fails with its failure when it had failed before
    // the stop.
    // The host gives it 5 s.
    virtual QCoro::Task<void> stop() = 0;
    // Ends the worker's resources; the host gives it 5 s.
    virtual QCoro::Task<void> cleanup() = 0;
    // The session's own clean-up diagnostics, or nothing when it cannot
    // report them.
    virtual std::optional<QString> cleanupDiagnostics() const = 0;
};

// The runtime that the host starts runs with (the Python runtime in the
// product, a scripted one in tests).
class QuantHostRuntime {
public:
    virtual ~QuantHostRuntime();

    // Launches the run's worker; yields its session or fails. The host
    // gives it 30 s.
    virtual QCoro::Task<std::shared_ptr<QuantRuntimeSession>> launch(QuantRunSnapshot run) = 0;
    // Marks the run's launch cancelled; succeeds for a run it does not know
    // or whose launch has finished. The host gives it 5 s.
    virtual QCoro::Task<void> abort(QString runId) = 0;
    // The stages of the run's launch, or {"stage": "not_registered"}.
    virtual JsonObject launchDiagnostics(const QString &runId) const = 0;
};

} // namespace tavrin
