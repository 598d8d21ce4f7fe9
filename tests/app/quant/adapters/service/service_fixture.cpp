#include "service_fixture.h"

#include "app/quant/backtest/cash/cash_book_fixture.h"
#include "app/quant/host/quant_host_failure.h"
#include "app/utils/errors/exceptions.h"

#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>

namespace tavrin::servicetest {

using namespace Qt::StringLiterals;

// FileEnvironmentCheck looks only at "python", so that path must exist, while the digest and SDK
// root here are not compared with anything by it. Strategies are matched against binding_id.
JsonObject pythonEnvironment()
{
    return JsonObject{{u"kind"_s, "bundled"},         {u"binding_id"_s, "bundle:test"},
                      {u"python"_s, "/usr/bin/python3"}, {u"python_sha256"_s, QString(64, u'0')},
                      {u"sdk_root"_s, "/nonexistent"},  {u"sdk_files"_s, JsonObject()}};
}

QString treeAsset(const QString &relative)
{
    return QDir::cleanPath(test::dataPath(u"../../assets/quant_host/"_s + relative));
}

// Adds the worker and replaces the SDK root; the digest and the empty sdk_files stay as
// pythonEnvironment() set them.
JsonObject treePythonEnvironment()
{
    JsonObject environment = pythonEnvironment();
    environment.insert(u"worker"_s, treeAsset(u"worker/tavrin_worker.py"_s));
    environment.insert(u"sdk_root"_s, treeAsset(u"sdk/src"_s));
    return environment;
}

// Takes the record by value so that the coroutine owns it, and returns it unchanged. A missing
// interpreter surfaces as a StateError when the task is awaited.
QCoro::Task<JsonObject> FileEnvironmentCheck::verify(JsonObject environment)
{
    if (!QFileInfo(environment.value(u"python").toString()).isFile())
        throw StateError(u"Python 不存在"_s);
    co_return environment;
}

QCoro::Task<std::shared_ptr<QuantRuntimeSession>> IdleRuntime::launch(QuantRunSnapshot)
{
    throw StateError(u"no launcher"_s);
    // Never reached, but the co_return makes this function a coroutine. Without it the error would
    // leave launch() at the call instead of being held in the task until it is awaited.
    co_return std::shared_ptr<QuantRuntimeSession>();
}

QCoro::Task<void> IdleRuntime::abort(QString) { co_return; }

JsonObject IdleRuntime::launchDiagnostics(const QString &) const { return {{u"stage"_s, "not_registered"}}; }

void IdleRuntime::registerPlan(QuantPythonPlan plan)
{
    // Copied first, since the plan is moved from in the next statement and its own runId could no
    // longer serve as the key. A second plan for the same run replaces the first.
    const QString runId = plan.runId;
    plans.insert_or_assign(runId, std::move(plan));
}

std::shared_ptr<QuantRunInputs> IdleRuntime::inputs(const QString &) { return nullptr; }
std::shared_ptr<QuantLiveRunSession> IdleRuntime::session(const QString &) { return nullptr; }

JsonObject hostAssets()
{
    // Uses the schema the cash fixture has already loaded, so the service and the cash tests check
    // against the same contract.
    return JsonObject{{u"schema"_s, cashtest::validator().schema()},
                      {u"methods"_s, JsonObject()},
                      {u"python-api"_s, JsonObject()},
                      {u"policy"_s, JsonObject()}};
}

std::shared_ptr<QuantApplicationService> openService(const QString &hostDirectory,
                                                     std::shared_ptr<QuantPythonRuntime> runtime)
{
    if (!runtime)
        runtime = std::make_shared<IdleRuntime>();
    return QuantApplicationService::create(
        hostDirectory, {.assets = hostAssets(), .runtime = runtime,
                        .environments = std::make_shared<FileEnvironmentCheck>()});
}

// The strategy is fixed as "strategy:1", and "interrupted" is false whatever the state; a test
// that needs other values inserts them over these.
JsonObject runValue(const QString &runId, const QString &state, bool cleanupConfirmed, bool slotHeld)
{
    const QString digest(64, u'e');
    return JsonObject{{u"schema_version"_s, 1},        {u"run_id"_s, runId},
                      {u"strategy_id"_s, "strategy:1"}, {u"source_sha256"_s, digest},
                      {u"parameters_sha256"_s, digest}, {u"binding_id"_s, "bundle:test"},
                      {u"dataset_id"_s, "p1:no-market-driver"}, {u"model"_s, "cash-long-ohlcv/1"},
                      {u"state"_s, state},              {u"name"_s, "均线"},
                      {u"slot_held"_s, slotHeld},       {u"cleanup_confirmed"_s, cleanupConfirmed},
                      {u"launch_settled"_s, true},      {u"interrupted"_s, false},
                      {u"failure"_s, nullptr},          {u"cleanup_failures"_s, JsonArray()},
                      {u"output"_s, ""},                {u"messages"_s, JsonArray()}};
}

JsonObject record(const QString &kind, const JsonObject &value)
{
    return JsonObject{{u"kind"_s, kind}, {u"value"_s, value}};
}

// className must name the class defined in source. Parameter values are given as strings.
QuantStrategyDraft strategyDraft(const QString &name)
{
    QuantStrategyDraft draft;
    draft.className = u"Strategy"_s;
    draft.instrumentId = u"BTCUSDT"_s;
    draft.name = name;
    draft.parameters = JsonObject{{u"fast"_s, "5"}};
    draft.source = u"class Strategy: pass"_s;
    draft.timeframe = u"1m"_s;
    return draft;
}

} // namespace tavrin::servicetest
