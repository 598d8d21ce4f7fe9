#pragma once

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace tavrin {

// How the service verifies a Python environment (finding, probing and
// hashing the interpreter and its SDK). The service keeps the selected
// record in its index and asks this only to verify one again.
class QuantEnvironmentOperations {
public:
    virtual ~QuantEnvironmentOperations() = default;

    // The environment record verified afresh ("kind", "binding_id",
    // "python", "python_sha256", "sdk_root", "sdk_files", ...), or the
    // verification's failure.
    virtual QCoro::Task<JsonObject> verify(JsonObject environment) = 0;

    // The record of a binding of the application's own runtime (none: its
    // default binding), not yet verified. Without a runtime of its own the
    // application provides none.
    // The folder of the application's own runtime, none without one.
    virtual std::optional<QString> bundledDirectory() const { return std::nullopt; }

    virtual QCoro::Task<JsonObject> resolveBundled(std::optional<QString> bindingId)
    {
        static_cast<void>(bindingId);
        throw StateError(QStringLiteral("当前应用未提供内置 Python 环境"));
        co_return JsonObject();
    }
};

} // namespace tavrin
