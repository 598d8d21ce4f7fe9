#pragma once

#include "app/quant/adapters/service/quant_bundled_runtime.h"
#include "app/quant/adapters/service/quant_environment_operations.h"
#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QString>

namespace tavrin {

// The application's own Python runtime as an environment: its binding id
// and the health check of its interpreter.
class QuantBundledEnvironment {
public:
    // "bundle:" and the digest of the ten identity members of the
    // description (a missing member enters as null; others never enter).
    static QString bindingId(const JsonObject &description);

    // Runs the environment's "python" with "-I -B -c <probeProgram>" and
    // PATH=/usr/bin:/bin as its whole environment, and completes when the
    // interpreter answers with the environment's "python_version", exact
    // decimals, ssl and sqlite. Both output streams share one budget of
    // 65,536 bytes; past it the child is killed. After 15 s on the clock
    // the child is killed, given 5 s to go, and the time-out is the
    // failure. Any other failure is StateError "内置 Python 健康检查失败："
    // followed by the child's standard error.
    static QCoro::Task<void> probe(JsonObject environment);

    // The one-line program the probe runs.
    static QString probeProgram();
};

// Verifies an environment record by probing its interpreter, then records
// what a run start compares: "python_sha256" (the interpreter file's
// digest) and "sdk_files" (each file below "sdk_root", by its path
// relative to it, with its digest). The digests are computed on a
// background worker. Built-in bindings come from the given runtime, which
// resolves a record of one of its bindings afresh before it is verified.
class QuantProbedEnvironments final : public QuantEnvironmentOperations {
public:
    explicit QuantProbedEnvironments(QuantBundledRuntime runtime = QuantBundledRuntime(std::nullopt))
        : runtime_(std::move(runtime))
    {
    }

    QCoro::Task<JsonObject> verify(JsonObject environment) override;
    QCoro::Task<JsonObject> resolveBundled(std::optional<QString> bindingId) override;
    std::optional<QString> bundledDirectory() const override { return runtime_.directory(); }

private:
    QuantBundledRuntime runtime_;
};

} // namespace tavrin
