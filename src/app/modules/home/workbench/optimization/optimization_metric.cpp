/*
 * Maps each metric to its display label and to its qualified name, using switches over the enum.
 */
#include "app/modules/home/workbench/optimization/optimization_metric.h"

namespace tavrin {

using namespace Qt::StringLiterals;

QString optimizationMetricLabel(OptimizationMetric metric)
{
    // There is no default branch, so a compiler with switch warnings can point out a metric added
    // without a label.
    switch (metric) {
    case OptimizationMetric::sharpeRatio: return u"夏普比率"_s;
    case OptimizationMetric::totalReturn: return u"总收益率"_s;
    case OptimizationMetric::maxDrawdown: return u"最大回撤"_s;
    case OptimizationMetric::winRate: return u"胜率"_s;
    }
    return {};
}

QString optimizationMetricName(OptimizationMetric metric)
{
    switch (metric) {
    case OptimizationMetric::sharpeRatio: return u"OptimizationMetric.sharpeRatio"_s;
    case OptimizationMetric::totalReturn: return u"OptimizationMetric.totalReturn"_s;
    case OptimizationMetric::maxDrawdown: return u"OptimizationMetric.maxDrawdown"_s;
    case OptimizationMetric::winRate: return u"OptimizationMetric.winRate"_s;
    }
    // Reached only by a value outside the enumerators, such as one made by a cast; the result is
    // then a null string.
    return {};
}

} // namespace tavrin
