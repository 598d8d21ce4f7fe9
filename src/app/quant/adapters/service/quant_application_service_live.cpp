/*
 * Chooses and verifies the environment a project's worker runs in, and launches an already
 * prepared Python plan as a recorded run. The environment step also retries the cleanup of
 * interrupted runs, and a launch is refused while such a run is still unconfirmed, so resolving
 * comes before launching. A launch takes its run id from the plan's folder, commits a record, puts
 * the service's own handlers in front of the plan's callbacks and then joins the start path used
 * for stored strategies.
 */
#include "app/quant/adapters/service/quant_application_service.h"

#include "app/quant/adapters/service/quant_python_runtime.h"
#include "app/quant/adapters/service/quant_run_folder.h"
#include "app/quant/host/quant_failure_text.h"
#include "app/quant/host/quant_host_service.h"
#include "app/utils/errors/exceptions.h"

#include <QStringList>

namespace tavrin {

QCoro::Task<JsonObject> QuantApplicationService::resolveProjectEnvironment(std::optional<QString> bindingId)
{
    // The coroutine frame holds this reference, so the service stays alive across each suspension
    // even if the caller lets go of it.
    const std::shared_ptr<QuantApplicationService> self = shared_from_this();
    if (!self->usable())
        throw StateError(QStringLiteral("本地运行资源尚未就绪"));
    if (!self->environmentVerified_)
        co_await self->selectBundledEnvironment(bindingId);
    const std::optional<JsonObject> selected = self->environment();
    if (!selected)
        throw StateError(QStringLiteral("请选择运行环境"));
    JsonObject environment;
    // Without a bindingId, or with one equal to the selection, the selected environment is used.
    // With "bundle:b" requested and "bundle:a" selected, "bundle:b" is resolved and verified for
    // this call; an id without the "bundle:" prefix that differs from the selection is refused.
    if (bindingId && JsonValue(*bindingId) != selected->value(u"binding_id")) {
        // Another built-in binding runs as it is shipped, without changing
        // the selection; any other binding needs the user to rebind.
        if (!bindingId->startsWith(u"bundle:") || !self->parts_.environments)
            throw StateError(QStringLiteral("项目绑定与当前环境不符，请明确重新绑定"));
        QCoro::Task<JsonObject> resolving = self->parts_.environments->resolveBundled(bindingId);
        const JsonObject bundled = co_await std::move(resolving);
        environment = co_await self->parts_.environments->verify(bundled);
    } else {
        environment = co_await self->resolveEnvironment();
    }
    if (environment.value(u"kind") == JsonValue("development"))
        throw StateError(QStringLiteral("开发解释器已变化或本构建不允许开发环境"));
    // Leftovers of an earlier process are confirmed gone before a new
    // worker may start, newest first.
    for (const JsonValue &item : self->runs()) {
        const JsonObject run = item.toObject();
        if (!run.value(u"interrupted").toBool() || run.value(u"cleanup_confirmed").toBool())
            continue;
        const QString runId = run.value(u"run_id").toString();
        // The exception is kept so that it can be rethrown as a StateError naming the run. The
        // first failed cleanup ends the loop, so the runs after it are not tried in this call.
        std::exception_ptr failure;
        try {
            co_await self->retryCleanup(runId);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            throw StateError(QStringLiteral("旧运行资源核对未通过（") + runId + QStringLiteral("）：")
                             + quantFailureText(failure));
    }
    co_return environment;
}

QCoro::Task<QString> QuantApplicationService::launchNativePython(QuantPythonPlan plan, JsonObject environment,
                                                                 QString name)
{
    const std::shared_ptr<QuantApplicationService> self = shared_from_this();
    if (!self->usable() || self->hasUnconfirmedInterrupted())
        throw StateError(QStringLiteral("运行资源未就绪"));
    // The run lives in the plan's folder; its id is what the folder's name
    // maps back to.
    const QStringList segments = plan.runDirectory.split(u'/', Qt::SkipEmptyParts);
    // Empty parts are skipped, so "/data/runs/x/" still gives "x" as its last segment. A path with
    // no segments counts as having no run id and is rejected below.
    const std::optional<QString> runId =
        segments.isEmpty() ? std::nullopt : quantRunIdFromFolderName(segments.last());
    if (!runId)
        throw StateError(QStringLiteral("运行目录无效"));
    plan.runId = *runId;
    // Shutdown waits for the launch in flight.
    co_await runTracked(self, launchPlanned(self, std::move(plan), std::move(environment), std::move(name)));
    co_return *runId;
}

QCoro::Task<void> QuantApplicationService::launchPlanned(std::shared_ptr<QuantApplicationService> self,
                                                         QuantPythonPlan plan, JsonObject environment, QString name)
{
    const QString runId = plan.runId;
    const bool live = plan.mode == u"live";
    // No stored strategy stands behind this launch, so the run id also fills the strategy id.
    const JsonObject run = newRunRecord(runId, runId, plan.source, plan.parameters, environment.value(u"binding_id"),
                                        live ? QStringLiteral("trading-api:bound") : QStringLiteral("ziv:frozen-history"));
    JsonObject value = run;
    value.append(QStringLiteral("name"), name);
    value.append(QStringLiteral("execution_backend"), live ? "trading-api-python/1" : "ziv-hosted/1");
    value.append(QStringLiteral("environment"), environment);
    appendUnstartedState(value);
    // Committed before the worker starts, so that a stored run exists by the time messages and
    // output arrive for it.
    self->commit(JsonObject{{QStringLiteral("kind"), "run"}, {QStringLiteral("value"), value}});

    std::weak_ptr<QuantApplicationService> weak = self;
    // The service takes in the events before the caller's own handler sees them. The weak pointer
    // keeps the plan from prolonging the service's life, and the caller's handler still runs once
    // the service is gone.
    plan.onMessages = [weak, runId, given = std::move(plan.onMessages)](const QList<JsonObject> &events) {
        if (const auto service = weak.lock())
            service->committed(runId, events);
        if (given)
            given(events);
    };
    plan.onOutput = [sink = self->outputSink(runId), given = std::move(plan.onOutput)](const QString &text) {
        sink(text);
        if (given)
            given(text);
    };
    plan.record = value;
    // A start can return without throwing and still not be running, so the state is checked here.
    // The snapshot's failure text becomes the error, with a general text when it is absent or
    // empty.
    const QuantRunSnapshot started = co_await startPlanned(self, std::move(plan), run);
    if (started.state != QuantRunState::running)
        throw StateError(started.failure && !started.failure->isEmpty() ? *started.failure
                                                                        : QStringLiteral("Python 启动未完成"));
}

} // namespace tavrin
