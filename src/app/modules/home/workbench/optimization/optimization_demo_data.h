#pragma once

#include "app/modules/home/workbench/optimization/optimization_results.h"

#include <vector>

namespace tavrin {

// The fixed, synthetic result set the quant dashboard shows without an
// engine: two moving-average lengths, 858 tested combinations whose
// metrics come from formulas, not from a backtest.
class OptimizationDemoData {
public:
    static OptimizationResults create();

    // The 36 equity values of one combination: a line from 100 towards
    // 100 + total return with a small wave and dips scaled by the drawdown.
    static std::vector<double> equityCurve(int seed, double totalReturn, double maxDrawdown);

    OptimizationDemoData() = delete;
};

} // namespace tavrin
