/*
 * Looks up an optimisation's points by metric, by parameter and by a pair of axis values, and
 * filters or ranks them by a metric's value. Two tables sit behind shared pointers and are built
 * under std::call_once on first use, so copies of a set profit from one build: pointAt reads the
 * hash index, valueOf the offsets into replacement values. withValues swaps just the flat value
 * list, so testedValues and ranked read through valueOf to get the numbers that belong to their
 * set.
 */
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
    , parameters_(std::make_shared<const std::vector<std::pair<QString, double>>>(std::move(parameters)))
    , metrics_(std::make_shared<const std::vector<std::pair<OptimizationMetric, double>>>(std::move(metrics)))
    , status_(status)
    , reason_(std::move(reason))
    , equityCurve_(std::move(equityCurve))
{
}

std::optional<double> OptimizationResultPoint::valueFor(OptimizationMetric metric) const
{
    for (const auto &[key, value] : *metrics_) {
        if (key == metric)
            return value;
    }
    return std::nullopt;
}

std::optional<double> OptimizationResultPoint::parameter(const QString &id) const
{
    for (const auto &[key, value] : *parameters_) {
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
        // Mixing x into y keeps the order of the pair: (1, 2) and (2, 1) hash apart as a rule, and
        // pairs with equal halves do not collapse to 0 as they would with a plain x ^ y.
        return x ^ (y + 0x9e3779b97f4a7c15ULL + (x << 6) + (x >> 2));
    }
};

} // namespace

// Positions into the point list, so that copies of a set share one index.
struct OptimizationResults::PairIndex {
    std::once_flag built;
    std::unordered_map<std::pair<double, double>, size_t, PairHash> byAxes;
};

struct OptimizationResults::ValueStarts {
    std::once_flag built;
    std::vector<std::size_t> of;
};

OptimizationResults::OptimizationResults(OptimizationParameterAxis xAxis, OptimizationParameterAxis yAxis,
                                         std::vector<OptimizationResultPoint> points)
    : xAxis_(std::move(xAxis))
    , yAxis_(std::move(yAxis))
    , points_(std::make_shared<const std::vector<OptimizationResultPoint>>(std::move(points)))
    , index_(std::make_shared<PairIndex>())
    , starts_(std::make_shared<ValueStarts>())
{
}

// A set moved from holds no points.
const std::vector<OptimizationResultPoint> &OptimizationResults::points() const noexcept
{
    // Static, so the reference handed out stays valid after the call.
    static const std::vector<OptimizationResultPoint> none;
    return points_ ? *points_ : none;
}

OptimizationResults OptimizationResults::withValues(std::vector<double> values) const
{
    // The copy shares the points and both tables, which depend on axes and points alone and so
    // hold for the new values too.
    OptimizationResults made = *this;
    made.values_ = std::move(values);
    return made;
}

std::optional<double> OptimizationResults::valueOf(const OptimizationResultPoint &point, OptimizationMetric metric) const
{
    if (values_.empty())
        return point.valueFor(metric);
    ValueStarts &starts = *starts_;
    std::call_once(starts.built, [&] {
        starts.of.reserve(points_->size());
        std::size_t next = 0;
        for (const OptimizationResultPoint &each : points()) {
            // Points with 2, 0 and 3 metrics begin at 0, 2 and 2.
            starts.of.push_back(next);
            next += each.metrics().size();
        }
    });
    // The point's index comes from its address, so once replacement values are set the argument
    // must be an element of this set's own list, not a copy of one.
    const std::size_t at = starts.of[std::size_t(&point - points_->data())];
    const auto &metrics = point.metrics();
    for (std::size_t k = 0; k < metrics.size(); ++k) {
        if (metrics[k].first == metric)
            return at + k < values_.size() ? std::optional<double>(values_[at + k]) : std::nullopt;
    }
    return std::nullopt;
}

const OptimizationResultPoint *OptimizationResults::pointAt(double x, double y) const
{
    PairIndex &index = *index_;
    std::call_once(index.built, [&] {
        const std::vector<OptimizationResultPoint> &points = this->points();
        index.byAxes.reserve(points.size());
        // Going upwards lets a later point overwrite an earlier one with the same pair, which is
        // why the last duplicate is found.
        for (size_t i = 0; i < points.size(); ++i) {
            const std::optional<double> px = points[i].parameter(xAxis_.id());
            const std::optional<double> py = points[i].parameter(yAxis_.id());
            // NaN equals nothing, so no look-up could find such a point.
            if (px && py && !std::isnan(*px) && !std::isnan(*py))
                index.byAxes[{*px, *py}] = i;
        }
    });
    const auto it = index.byAxes.find({x, y});
    // The pointer leads into the shared list and lives as long as some copy of the set holds it.
    return it == index.byAxes.end() ? nullptr : &points()[it->second];
}

std::vector<double> OptimizationResults::testedValues(OptimizationMetric metric) const
{
    std::vector<double> values;
    for (const OptimizationResultPoint &point : points()) {
        const std::optional<double> value = valueOf(point, metric);
        if (point.isTested() && value && std::isfinite(*value))
            values.push_back(*value);
    }
    return values;
}

std::vector<const OptimizationResultPoint *> OptimizationResults::ranked(OptimizationMetric metric) const
{
    std::vector<std::pair<double, const OptimizationResultPoint *>> kept;
    for (const OptimizationResultPoint &point : points()) {
        const std::optional<double> value = valueOf(point, metric);
        // Dropping NaN here also keeps the comparison below a valid ordering, which the sort
        // requires.
        if (point.isTested() && value && std::isfinite(*value))
            kept.emplace_back(*value, &point);
    }
    // Drawdown is the one metric where less is better, so 5 ranks before 12.
    const bool ascending = metric == OptimizationMetric::maxDrawdown;
    std::stable_sort(kept.begin(), kept.end(),
              [ascending](const auto &a, const auto &b) { return ascending ? a.first < b.first : a.first > b.first; });
    std::vector<const OptimizationResultPoint *> out;
    for (const auto &entry : kept)
        out.push_back(entry.second);
    return out;
}

} // namespace tavrin
