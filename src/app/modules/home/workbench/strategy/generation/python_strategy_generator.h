#pragma once

#include "app/modules/home/workbench/strategy/draft/strategy_definition.h"

#include <QString>

namespace tavrin {

// The source text of a Python strategy class for a dual moving-average
// definition: fast and slow SMAs of the closes, a buy signal on the cross
// above and a close signal on the cross below, as far as the rules allow.
// The text only states signal intent. Callers pass definitions that
// validate.
class PythonStrategyGenerator {
public:
    static QString generate(const StrategyDefinition &definition);
    // The text made safe inside a triple-quoted Python string.
    static QString pythonString(const QString &text);
    static QString className(const QString &strategyId);
};

} // namespace tavrin
