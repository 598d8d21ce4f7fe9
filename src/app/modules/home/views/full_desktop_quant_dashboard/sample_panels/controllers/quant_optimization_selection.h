#pragma once

#include "app/modules/home/workbench/optimization/optimization_results.h"
#include "app/utils/reactive/listener_list.h"

#include <memory>
#include <optional>

namespace tavrin {

// The dashboard's optimisation results with the metric they are ranked
// by and the selected combination: the demonstration set until an engine
// gives real ones. The sample panels draw it and `changes` asks them to
// build again.
class QuantOptimizationSelection {
public:
    QuantOptimizationSelection();

    const std::shared_ptr<const OptimizationResults> &results() const noexcept { return results_; }
    OptimizationMetric metric() const noexcept { return metric_; }
    const std::optional<QString> &selectedPointId() const noexcept { return selectedId_; }
    // The selected point of the set, or null.
    const OptimizationResultPoint *selectedPoint() const;

    void setMetric(OptimizationMetric metric);
    void select(const OptimizationResultPoint &point);
    const ListenerList<> &changes() const noexcept { return changes_; }

private:
    std::shared_ptr<const OptimizationResults> results_;
    OptimizationMetric metric_ = OptimizationMetric::sharpeRatio;
    std::optional<QString> selectedId_;
    ListenerList<> changes_;
};

} // namespace tavrin
