#pragma once

#include "app/modules/home/workbench/optimization/optimization_results.h"

#include <memory>
#include <vector>

namespace tavrin {

// One morph of the equity terrain from the set shown before to a new one.
// Every target value starts from the same point's value before, else from
// the value of the point of the same window at the greatest bar before
// (so new columns rise from the newest earlier column), else from itself.
// The start values are found once; a frame only blends.
class ReplayTerrainMorph {
public:
    ReplayTerrainMorph(const OptimizationResults &previous, std::shared_ptr<const OptimizationResults> target);

    // The frame at the eased progress (0 at the start, 1 at the target):
    // the target's axes and points, shared, each value (read through the
    // frame's valueOf) start x (1 - eased) + target x eased.
    OptimizationResults frame(double eased) const;
    const std::shared_ptr<const OptimizationResults> &target() const noexcept { return target_; }

private:
    std::shared_ptr<const OptimizationResults> target_;
    // The start value of each metric of each target point, in order, in
    // one block.
    std::vector<double> starts_;
};

} // namespace tavrin
