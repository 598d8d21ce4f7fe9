#pragma once

#include <QString>

#include <array>

namespace tavrin {

// The metrics an optimisation's combinations are judged by, in this order.
// totalReturn, maxDrawdown (a positive magnitude) and winRate are percent.
enum class OptimizationMetric { sharpeRatio, totalReturn, maxDrawdown, winRate };

inline constexpr std::array<OptimizationMetric, 4> kOptimizationMetrics = {
    OptimizationMetric::sharpeRatio, OptimizationMetric::totalReturn, OptimizationMetric::maxDrawdown,
    OptimizationMetric::winRate};

// The metric's display label, a source text the views translate.
QString optimizationMetricLabel(OptimizationMetric metric);
// "OptimizationMetric." and the value's name.
QString optimizationMetricName(OptimizationMetric metric);

enum class OptimizationPointStatus { tested, untested, invalid };

} // namespace tavrin
