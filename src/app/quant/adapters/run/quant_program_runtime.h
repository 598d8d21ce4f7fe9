#pragma once

#include "app/quant/adapters/run/quant_launch_record.h"
#include "app/quant/adapters/run/quant_strategy_program.h"
#include "app/quant/adapters/service/quant_python_runtime.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace tavrin {

class QuantCashRunSession;

// The runtime of strategies that run as programs inside this process, each
// backtest in a QuantCashRunSession on a worker of its own: the launch
// makes the plan's program, writes the run's configuration and first
// events, and yields the session. A second launch of a run id fails with
// StateError "Launch already exists", a launch without a plan with
// "No frozen runtime plan".
class QuantProgramRuntime final : public QuantPythonRuntime {
public:
    using ProgramFactory = std::function<std::unique_ptr<QuantStrategyProgram>(const QuantPythonPlan &plan)>;

    explicit QuantProgramRuntime(ProgramFactory factory);
    ~QuantProgramRuntime() override;

    QCoro::Task<std::shared_ptr<QuantRuntimeSession>> launch(QuantRunSnapshot run) override;
    QCoro::Task<void> abort(QString runId) override;
    JsonObject launchDiagnostics(const QString &runId) const override;
    void registerPlan(QuantPythonPlan plan) override;
    std::shared_ptr<QuantRunInputs> inputs(const QString &runId) override;
    std::shared_ptr<QuantLiveRunSession> session(const QString &runId) override;

private:
    struct Launch {
        QuantLaunchRecord record;
        std::shared_ptr<QuantCashRunSession> session;
    };

    ProgramFactory factory_;
    std::map<QString, QuantPythonPlan> plans_;
    std::map<QString, std::shared_ptr<Launch>> launches_;
};

} // namespace tavrin
