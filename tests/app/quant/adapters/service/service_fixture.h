#pragma once

#include "app/quant/adapters/dataset_store_fixture.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_environment_operations.h"
#include "app/quant/adapters/service/quant_python_runtime.h"
#include "app/utils/json/json_value.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>

namespace tavrin::servicetest {

// The text form of the failure of call, or "ok".
using storetest::failureOf;

// An environment record of the bundled kind over /usr/bin/python3.
JsonObject pythonEnvironment();
// A file of this tree's quant host assets ("worker/tavrin_worker.py").
QString treeAsset(const QString &relative);
// pythonEnvironment() with the worker and SDK of this tree.
JsonObject treePythonEnvironment();

// Verifies an environment by checking that its interpreter is a file.
class FileEnvironmentCheck final : public QuantEnvironmentOperations {
public:
    QCoro::Task<JsonObject> verify(JsonObject environment) override;
};

// A runtime that keeps the registered plans and launches nothing (runs
// that reach it fail their launch).
class IdleRuntime final : public QuantPythonRuntime {
public:
    QCoro::Task<std::shared_ptr<QuantRuntimeSession>> launch(QuantRunSnapshot run) override;
    QCoro::Task<void> abort(QString runId) override;
    JsonObject launchDiagnostics(const QString &runId) const override;
    void registerPlan(QuantPythonPlan plan) override;
    std::shared_ptr<QuantRunInputs> inputs(const QString &runId) override;
    std::shared_ptr<QuantLiveRunSession> session(const QString &runId) override;

    std::map<QString, QuantPythonPlan> plans;
};

// The host assets: the shipped schema and empty other contracts.
JsonObject hostAssets();

// A service over a folder with the given runtime (an idle one when none).
std::shared_ptr<QuantApplicationService> openService(const QString &hostDirectory,
                                                     std::shared_ptr<QuantPythonRuntime> runtime = nullptr);

// A run value as a start commits it, in the given state.
JsonObject runValue(const QString &runId, const QString &state, bool cleanupConfirmed, bool slotHeld);
JsonObject record(const QString &kind, const JsonObject &value);

// A strategy draft that saves.
QuantStrategyDraft strategyDraft(const QString &name = QStringLiteral("均线"));

} // namespace tavrin::servicetest
