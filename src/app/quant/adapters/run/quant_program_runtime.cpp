/*
 * Keeps the registered plans and the launches by run id, and turns a plan into a started session.
 * A plan has to be registered before its run is launched. Each launch owns a record that is marked
 * as the launch advances; the lookups read that same entry to find the session or the diagnostics.
 */
#include "app/quant/adapters/run/quant_program_runtime.h"

#include "app/quant/adapters/run/quant_cash_run_session.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

QuantProgramRuntime::QuantProgramRuntime(ProgramFactory factory) : factory_(std::move(factory)) {}

QuantProgramRuntime::~QuantProgramRuntime() = default;

void QuantProgramRuntime::registerPlan(QuantPythonPlan plan)
{
    const QString runId = plan.runId;
    // A later plan for the same id replaces the earlier one; a session already made has its own
    // copy.
    plans_.insert_or_assign(runId, std::move(plan));
}

QCoro::Task<std::shared_ptr<QuantRuntimeSession>> QuantProgramRuntime::launch(QuantRunSnapshot run)
{
    const QString runId = run.runId();
    if (launches_.contains(runId))
        throw StateError(QStringLiteral("Launch already exists"));
    const auto launch = std::make_shared<Launch>();
    // Entered before the plan is looked up, so a launch that fails still has diagnostics and its
    // id stays taken.
    launches_.emplace(runId, launch);
    launch->record.mark(QStringLiteral("validate_assets"));
    const auto plan = plans_.find(runId);
    if (plan == plans_.end())
        throw StateError(QStringLiteral("No frozen runtime plan"));
    launch->record.mark(QStringLiteral("spawn"));
    const auto session = std::make_shared<QuantCashRunSession>(plan->second, factory_(plan->second));
    launch->record.mark(QStringLiteral("prepare"));
    co_await session->start();
    launch->record.mark(QStringLiteral("running"));
    // Set only after start() has finished: until then, or if it threw, inputs() and session() give
    // null.
    launch->session = session;
    co_return session;
}

QCoro::Task<void> QuantProgramRuntime::abort(QString runId)
{
    const auto launch = launches_.find(runId);
    if (launch != launches_.end()) {
        launch->second->record.mark(QStringLiteral("abort"));
        launch->second->record.cancel();
    }
    co_return;
}

JsonObject QuantProgramRuntime::launchDiagnostics(const QString &runId) const
{
    const auto launch = launches_.find(runId);
    if (launch == launches_.end())
        return JsonObject{{QStringLiteral("stage"), "not_registered"}};
    return launch->second->record.diagnostics();
}

std::shared_ptr<QuantRunInputs> QuantProgramRuntime::inputs(const QString &runId)
{
    const auto launch = launches_.find(runId);
    if (launch == launches_.end() || !launch->second->session || launch->second->session->ended())
        return nullptr;
    return launch->second->session;
}

std::shared_ptr<QuantLiveRunSession> QuantProgramRuntime::session(const QString &runId)
{
    const auto launch = launches_.find(runId);
    // Unlike inputs(), this also gives null for a running backtest.
    if (launch == launches_.end() || !launch->second->session || launch->second->session->ended()
        || !launch->second->session->live())
        return nullptr;
    return launch->second->session;
}

} // namespace tavrin
