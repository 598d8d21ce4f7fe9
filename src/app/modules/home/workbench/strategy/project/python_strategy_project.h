#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The manifest of a Python draft ("tavrin-strategy.json"): entry file,
// strategy class, the interface versions the SDK must offer and the
// declared parameters. Only parse() makes one, so every instance is valid.
class PythonStrategyProject {
public:
    static const QString fileName;

    // Checks a decoded manifest; FormatException with the user text of the
    // first rule it breaks.
    static PythonStrategyProject parse(const JsonValue &value);
    // Parses the JSON text (the parser's FormatException passes) and then
    // the manifest.
    static PythonStrategyProject decode(const QString &text);
    static PythonStrategyProject empty();

    // The manifest as JSON text with two-space indentation.
    QString encode() const;
    JsonObject toJson() const { return manifest_; }
    QString className() const;
    JsonArray parameters() const;
    // Parameter id to value: "integer" values as integers, the others as
    // stored (decimal text, booleans, texts).
    JsonObject values() const;
    // parse() of a copy with "parameters" replaced.
    PythonStrategyProject withParameters(const JsonArray &parameters) const;

private:
    explicit PythonStrategyProject(JsonObject manifest) : manifest_(std::move(manifest)) {}
    // Values are immutable (copy on write): the held object is private.
    JsonObject manifest_;
};

} // namespace tavrin
