#include "app/modules/home/workbench/optimization/optimization_results.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

OptimizationResultPoint::OptimizationResultPoint(QString id, std::vector<std::pair<QString, double>> parameters,
                                                 std::vector<std::pair<OptimizationMetric, double>> metrics,
                                                 OptimizationPointStatus status, std::optional<QString> reason,
                                                 std::vector<double> equityCurve)
    : id_(std::move(id))
    , parameters_(std::move(parameters))
    , metrics_(std::move(metrics))
    , status_(status)
    , reason_(std::move(reason))
    , equityCurve_(std::move(equityCurve))
{
}

std::optional<double> OptimizationResultPoint::valueFor(OptimizationMetric metric) const
{
    for (const auto &[key, value] : metrics_) {
        if (key == metric)
            return value;
    }
    return std::nullopt;
}

std::optional<double> OptimizationResultPoint::parameter(const QString &id) const
{
    for (const auto &[key, value] : parameters_) {
        if (key == id)
            return value;
    }
    return std::nullopt;
}

OptimizationResults::OptimizationResults(OptimizationParameterAxis xAxis, OptimizationParameterAxis yAxis,
                                         std::vector<OptimizationResultPoint> points)
    : xAxis_(std::move(xAxis))
    , yAxis_(std::move(yAxis))
    , points_(std::move(points))
{
}

const OptimizationResultPoint *OptimizationResults::pointAt(double x, double y) const
{
    std::call_once(indexed_, [this] {
        for (const OptimizationResultPoint &point : points_) {
            const std::optional<double> px = point.parameter(xAxis_.id());
            const std::optional<double> py = point.parameter(yAxis_.id());
            if (px && py)
                byAxes_[{*px, *py}] = &point;
        }
    });
    const auto it = byAxes_.find({x, y});
    return it == byAxes_.end() ? nullptr : it->second;
}

std::vector<double> OptimizationResults::testedValues(OptimizationMetric metric) const
{
    std::vector<double> values;
    for (const OptimizationResultPoint &point : points_) {
        const std::optional<double> value = point.valueFor(metric);
        if (point.isTested() && value && std::isfinite(*value))
            values.push_back(*value);
    }
    return values;
}

std::vector<const OptimizationResultPoint *> OptimizationResults::ranked(OptimizationMetric metric) const
{
    std::vector<std::pair<double, const OptimizationResultPoint *>> kept;
    for (const OptimizationResultPoint &point : points_) {
        const std::optional<double> value = point.valueFor(metric);
        if (point.isTested() && value && std::isfinite(*value))
            kept.emplace_back(*value, &point);
    }
    const bool ascending = metric == OptimizationMetric::maxDrawdown;
    std::sort(kept.begin(), kept.end(),
              [ascending](const auto &a, const auto &b) { return ascending ? a.first < b.first : a.first > b.first; });
    std::vector<const OptimizationResultPoint *> out;
    for (const auto &entry : kept)
        out.push_back(entry.second);
    return out;
}

} // namespace tavrin
