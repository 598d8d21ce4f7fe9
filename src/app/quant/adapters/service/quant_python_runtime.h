#pragma once

#include "app/quant/host/quant_host_runtime.h"
#include "app/quant/adapters/service/quant_python_plan.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tavrin {

// What the bar player hands to a running run: closed bars in order, each
// processed by the strategy before the next (a run may take several at
// once only where that gives the same result as one at a time), and the
// end of inputs.
class QuantRunInputs {
public:
    virtual ~QuantRunInputs() = default;

    // Completes once the strategy has processed the bars and what they did
    // is committed; yields the run's execution snapshot after the last of
    // them when asked for one. Fails when the run cannot take them.
    virtual QCoro::Task<std::optional<JsonObject>> deliverBars(QList<JsonObject> bars, bool wantSnapshot) = 0;
    // How many bars one delivery may carry.
    virtual qsizetype maxBarsPerDelivery() const = 0;
    // Completes once the end of the inputs is processed and committed.
    virtual QCoro::Task<void> endInputs() = 0;
};

// A live run's session: the strategy is handed the closed bars of a live
// run one at a time, warm-up bars first. Its order requests are not
// carried out here: in a live bar they are answered "queued" and handed
// back, for the live executor to carry out after the bar; in a warm-up
// bar they get error results.
class QuantLiveRunSession {
public:
    virtual ~QuantLiveRunSession() = default;

    // Completes once the strategy's callback for the bar record has
    // committed, with the orders it asked for, in order. `account` is what
    // "context.account" answers during the callback (the executor's last
    // verified figures). Past the strategy's callback time limit the
    // delivery fails and the worker's process group is killed.
    virtual QCoro::Task<QList<JsonObject>> deliver(JsonObject bar, JsonObject account) = 0;
};

// The launcher of a service's runs: the host launches through it, each run
// from the plan registered under its id.
class QuantPythonRuntime : public QuantHostRuntime {
public:
    // Keeps the plan of a run; a later launch of that run follows it.
    virtual void registerPlan(QuantPythonPlan plan) = 0;
    // The inputs of a launched, running run, or nothing.
    virtual std::shared_ptr<QuantRunInputs> inputs(const QString &runId) = 0;
    // The session of a launched, running live run (plan mode "live"), or
    // nothing.
    virtual std::shared_ptr<QuantLiveRunSession> session(const QString &runId) = 0;
};

} // namespace tavrin
