#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

class QuantSchemaValidator;

// What a save of a strategy hands over.
struct QuantStrategyDraft {
    QString className;
    QString instrumentId;
    QString name;
    JsonObject parameters;
    QString source;
    QString timeframe;
    int callbackTimeoutMs = 10000;
    std::optional<QString> id;
    bool plots = false;

    // The stored strategy value, with the given id and binding. Checks in
    // order: name and source not blank, source at most 1,048,576 UTF-16
    // code units, class name ^[A-Za-z_]\w*$, timeout 100 to 60000
    // (ArgumentError "名称、源码、入口或超时预算不合法"); the placeholder
    // instrument valid as "Instrument" (the validator's failure); the
    // timeframe ^[1-9][0-9]*(m|h|d)$ (ArgumentError "周期格式示例：1m、1h、1d");
    // the parameters canonical JSON (its FormatException).
    JsonObject record(const QString &strategyId, const JsonValue &bindingId,
                      const QuantSchemaValidator &validator) const;
};

} // namespace tavrin
