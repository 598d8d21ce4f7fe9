#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

class StrategyComposition;

// Freezes one revision of a composition into self-contained JSON requests
// for the quant engine: the run request ("desk.strategy-run-request",
// version 2) and the optimisation request
// ("desk.strategy-optimization-request").
class CompositionRunCompiler {
public:
    static inline const QString kRunFormat = QStringLiteral("desk.strategy-run-request");
    static inline const QString kOptimizationFormat = QStringLiteral("desk.strategy-optimization-request");
    static constexpr int kVersion = 2;

    // The run request as a deep copy that shares nothing with the document.
    // StateError with every issue, one per line, while the composition has
    // issues.
    static JsonObject freeze(const StrategyComposition &document);
    // Freezes, checks the backtest bindings and the optional UTC range, and
    // keeps the compact request text as `preparedInput`. A failure leaves
    // the previous request in place.
    static void prepare(StrategyComposition &document);
    // Freezes, checks the optimisation bindings, objective, trial budget and
    // bound parameters, and keeps the compact request text as
    // `optimizationRequest`.
    static void prepareOptimization(StrategyComposition &document);
};

} // namespace tavrin
