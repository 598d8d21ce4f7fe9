/*
 * Holds the chosen metric and the id of the chosen point over a shared, constant result set, and
 * notifies listeners when either choice really changes.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_optimization_selection.h"

#include "app/modules/home/workbench/optimization/optimization_demo_data.h"

#include <algorithm>

namespace tavrin {

QuantOptimizationSelection::QuantOptimizationSelection()
    : results_(std::make_shared<const OptimizationResults>(OptimizationDemoData::create()))
{
}

const OptimizationResultPoint *QuantOptimizationSelection::selectedPoint() const
{
    // The id is looked up on each call; the pointer returned belongs to the result set and must
    // not outlive it.
    if (!selectedId_)
        return nullptr;
    const std::vector<OptimizationResultPoint> &points = results_->points();
    const auto found = std::find_if(points.begin(), points.end(),
                                    [this](const OptimizationResultPoint &point) { return point.id() == *selectedId_; });
    return found == points.end() ? nullptr : &*found;
}

void QuantOptimizationSelection::setMetric(OptimizationMetric metric)
{
    if (metric == metric_)
        return;
    // Stored before notifying, so listeners that read metric() see the new one.
    metric_ = metric;
    changes_.notify();
}

void QuantOptimizationSelection::select(const OptimizationResultPoint &point)
{
    if (selectedId_ == point.id())
        return;
    selectedId_ = point.id();
    changes_.notify();
}

} // namespace tavrin
