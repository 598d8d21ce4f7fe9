#pragma once

#include "app/utils/json/json_value.h"

#include <QCoroTask>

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
};

} // namespace tavrin
