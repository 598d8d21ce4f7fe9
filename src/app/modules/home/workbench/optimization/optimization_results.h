#pragma once

#include "app/modules/home/workbench/optimization/optimization_metric.h"
#include "app/modules/home/workbench/optimization/optimization_parameter_axis.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavrin {

// One parameter combination of an optimisation. Its parameters and
// metrics are held once and shared by the point's copies: a terrain that
// keeps most points of the one before copies no lists.
class OptimizationResultPoint {
public:
    OptimizationResultPoint(QString id, std::vector<std::pair<QString, double>> parameters,
                            std::vector<std::pair<OptimizationMetric, double>> metrics, OptimizationPointStatus status,
                            std::optional<QString> reason = {}, std::vector<double> equityCurve = {});

    const QString &id() const noexcept { return id_; }
    const std::vector<std::pair<QString, double>> &parameters() const noexcept { return *parameters_; }
    const std::vector<std::pair<OptimizationMetric, double>> &metrics() const noexcept { return *metrics_; }
    OptimizationPointStatus status() const noexcept { return status_; }
    const std::optional<QString> &reason() const noexcept { return reason_; }
    const std::vector<double> &equityCurve() const noexcept { return equityCurve_; }

    std::optional<double> valueFor(OptimizationMetric metric) const;
    std::optional<double> parameter(const QString &id) const;
    // Tested and measured on at least one metric.
    bool isTested() const noexcept { return status_ == OptimizationPointStatus::tested && !metrics_->empty(); }

private:
    QString id_;
    std::shared_ptr<const std::vector<std::pair<QString, double>>> parameters_;
    std::shared_ptr<const std::vector<std::pair<OptimizationMetric, double>>> metrics_;
    OptimizationPointStatus status_;
    std::optional<QString> reason_;
    std::vector<double> equityCurve_;
};

// A result set over two axes; a value that never changes. Points are
// found by their exact pair of axis values through a hash index built on
// first use (from any thread) and shared by the set's copies.
// A set made by withValues shares another's points and carries metric
// values of its own (an animation's frame): read values through valueOf,
// which gives a point's own values in any other set.
class OptimizationResults {
public:
    OptimizationResults(OptimizationParameterAxis xAxis, OptimizationParameterAxis yAxis,
                        std::vector<OptimizationResultPoint> points);

    const OptimizationParameterAxis &xAxis() const noexcept { return xAxis_; }
    const OptimizationParameterAxis &yAxis() const noexcept { return yAxis_; }
    const std::vector<OptimizationResultPoint> &points() const noexcept;

    // The same axes and points (shared, not copied) with every point's
    // metric values replaced by `values`, in point order and each point's
    // metric order: as many values as the points have metrics.
    OptimizationResults withValues(std::vector<double> values) const;
    // The value of the metric of one of this set's points, as this set
    // holds it.
    std::optional<double> valueOf(const OptimizationResultPoint &point, OptimizationMetric metric) const;

    // The last point with exactly these values, or null.
    const OptimizationResultPoint *pointAt(double x, double y) const;
    // The finite values of the metric of the tested points, in point order.
    std::vector<double> testedValues(OptimizationMetric metric) const;
    // The tested points with a finite value, best first (smallest drawdown,
    // largest of every other metric); equal values keep the points' order.
    std::vector<const OptimizationResultPoint *> ranked(OptimizationMetric metric) const;

private:
    struct PairIndex;
    struct ValueStarts;

    OptimizationParameterAxis xAxis_;
    OptimizationParameterAxis yAxis_;
    std::shared_ptr<const std::vector<OptimizationResultPoint>> points_;
    std::shared_ptr<PairIndex> index_;
    // Where each point's values begin in values_, built on first use.
    std::shared_ptr<ValueStarts> starts_;
    // Empty: the points' own values.
    std::vector<double> values_;
};

} // namespace tavrin
