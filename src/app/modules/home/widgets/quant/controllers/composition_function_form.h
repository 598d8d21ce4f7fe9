#pragma once

#include "app/modules/home/workbench/strategy/document/strategy_composition.h"

#include <QString>

#include <optional>

namespace tavrin {

// The working values of the function editor: a fixed id and the texts the
// user edits. `validate` builds the function from them and compiles it.
struct CompositionFunctionForm {
    QString id;
    QString name;
    QString inputs;
    QString body;
    QString outputType;

    // The values of an existing function, or of a new one numbered with
    // the lowest free "function_" id of the composition.
    static CompositionFunctionForm forFunction(const StrategyComposition &composition,
                                               const std::optional<CompositionFunction> &function);
    // One input a line as "name:type"; FormatException for a line that is
    // not two parts or repeats a name, and the compiler's errors.
    CompositionFunction validate() const;
};

// The value types that functions and parameters offer, with their labels.
const QList<std::pair<QString, QString>> &compositionValueTypeChoices();

} // namespace tavrin
