#pragma once

#include "app/modules/home/workbench/strategy/document/composition_text_map.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// A typed user function: a small formula over 1 to 16 typed inputs that
// function nodes of the graph evaluate. The engine evaluates the compiled
// tree; the composition only checks and types it.
struct CompositionFunction {
    QString id;
    QString name;
    // Input name to value type, in order.
    CompositionTextMap inputs;
    QString outputType;
    // The expression text.
    QString body;

    // The typed expression tree of the body (ExpressionCompiler);
    // FormatException with the language's message when the signature or the
    // body is invalid.
    JsonObject compile() const;
    // The compact JSON text of {"inputs", "outputType"} that function nodes
    // carry in their "signature" setting.
    QString signature() const;

    // {"id", "name", "inputs", "outputType", "body"}.
    JsonObject toJson() const;
    // The five keys are required, "inputs" an object of texts
    // (CompositionTypeError otherwise).
    static CompositionFunction fromJson(const JsonObject &json);

    friend bool operator==(const CompositionFunction &, const CompositionFunction &) = default;
};

} // namespace tavrin
