#pragma once

#include "app/quant/adapters/run/quant_cash_run_driver.h"
#include "app/quant/adapters/service/quant_python_plan.h"
#include "app/quant/adapters/service/quant_python_runtime.h"
#include "app/quant/host/quant_host_runtime.h"

#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

// One running backtest or live run: its cash run driver on a worker of its own (a
// thread that only this run uses; the driver's state is touched there
// alone), fed bar by bar from the UI thread. Each step's committed events
// reach the plan's onMessages on the UI thread after their flush to disk.
// The run ends by itself after the end of its inputs ("END_OF_DATA"); a
// stop ends it with "USER_STOP"; a failing step ends it "FAILED" and fails
// the session's end.
class QuantCashRunSession final : public QuantRuntimeSession,
                                  public QuantRunInputs,
                                  public QuantLiveRunSession,
                                  public std::enable_shared_from_this<QuantCashRunSession> {
public:
    QuantCashRunSession(QuantPythonPlan plan, std::unique_ptr<QuantStrategyProgram> program);
    ~QuantCashRunSession() override;

    // Writes the run's configuration and first events.
    QCoro::Task<void> start();

    QCoro::Task<void> finished() override;
    QCoro::Task<void> stop() override;
    QCoro::Task<void> cleanup() override;
    std::optional<QString> cleanupDiagnostics() const override { return std::nullopt; }

    QCoro::Task<std::optional<JsonObject>> deliverBars(QList<JsonObject> bars, bool wantSnapshot) override;
    // The driver calls the program synchronously, so bars in one delivery
    // give what one bar at a time would.
    qsizetype maxBarsPerDelivery() const override { return 512; }
    QCoro::Task<void> endInputs() override;
    QCoro::Task<QList<JsonObject>> deliver(JsonObject bar, JsonObject account) override;

    // Ended by itself, or its worker cleaned up: nothing is delivered to it.
    bool ended() const noexcept { return ended_ || cleanedUp_; }
    bool live() const noexcept { return plan_.mode == u"live"; }

private:
    using Work = std::function<QuantCashRunDriver::Step(QuantCashRunDriver &)>;
    // Runs the work on the run's worker and hands its events over; a
    // failure ends the run as failed and passes out.
    QCoro::Task<QuantCashRunDriver::Step> post(Work work);
    void end(std::exception_ptr failure);
    // Kills what is left of the worker's group and reaps it.
    QCoro::Task<void> release();

    QuantPythonPlan plan_;
    std::shared_ptr<QuantCashRunDriver> driver_;
    std::unique_ptr<QThreadPool> worker_;
    QPromise<void> end_;
    QFuture<void> ending_;
    bool ended_ = false;
    bool cleanedUp_ = false;
    std::exception_ptr failure_;
};

} // namespace tavrin
