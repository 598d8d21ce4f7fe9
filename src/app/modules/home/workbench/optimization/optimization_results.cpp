#include "app/modules/home/workbench/optimization/optimization_results.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <unordered_map>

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

namespace {

struct PairHash {
    size_t operator()(const std::pair<double, double> &key) const noexcept
    {
        // 0 and -0 are equal keys and must land in one bucket.
        const std::hash<double> hash;
        const size_t x = hash(key.first == 0 ? 0.0 : key.first);
        const size_t y = hash(key.second == 0 ? 0.0 : key.second);
        return x ^ (y + 0x9e3779b97f4a7c15ULL + (x << 6) + (x >> 2));
    }
};

} // namespace

// Positions into the point list, so that copies of a set share one index.
struct OptimizationResults::PairIndex {
    std::once_flag built;
    std::unordered_map<std::pair<double, double>, size_t, PairHash> byAxes;
};

OptimizationResults::OptimizationResults(OptimizationParameterAxis xAxis, OptimizationParameterAxis yAxis,
                                         std::vector<OptimizationResultPoint> points)
    : xAxis_(std::move(xAxis))
    , yAxis_(std::move(yAxis))
    , points_(std::move(points))
    , index_(std::make_shared<PairIndex>())
{
}

const OptimizationResultPoint *OptimizationResults::pointAt(double x, double y) const
{
    PairIndex &index = *index_;
    std::call_once(index.built, [&] {
        index.byAxes.reserve(points_.size());
        for (size_t i = 0; i < points_.size(); ++i) {
            const std::optional<double> px = points_[i].parameter(xAxis_.id());
            const std::optional<double> py = points_[i].parameter(yAxis_.id());
            // NaN equals nothing, so no look-up could find such a point.
            if (px && py && !std::isnan(*px) && !std::isnan(*py))
                index.byAxes[{*px, *py}] = i;
        }
    });
    const auto it = index.byAxes.find({x, y});
    return it == index.byAxes.end() ? nullptr : &points_[it->second];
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
    std::stable_sort(kept.begin(), kept.end(),
              [ascending](const auto &a, const auto &b) { return ascending ? a.first < b.first : a.first > b.first; });
    std::vector<const OptimizationResultPoint *> out;
    for (const auto &entry : kept)
        out.push_back(entry.second);
    return out;
}

} // namespace tavrin
