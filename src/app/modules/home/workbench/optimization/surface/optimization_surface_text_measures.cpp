#include "app/modules/home/workbench/optimization/surface/optimization_surface_text_measures.h"

namespace tavrin {

OptimizationSurfaceTextMeasure OptimizationSurfaceTextMeasures::measureFor(
    const Key &key, const std::function<OptimizationSurfaceTextMeasure()> &measure)
{
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = kept_.find(key); found != kept_.end())
            return found->second;
    }
    // Measured unlocked: the other bands go on meanwhile.
    OptimizationSurfaceTextMeasure made = measure();
    const std::lock_guard lock(mutex_);
    if (kept_.size() >= kMostKept)
        kept_.clear();
    kept_.insert_or_assign(key, made);
    return made;
}

size_t OptimizationSurfaceTextMeasures::size() const
{
    const std::lock_guard lock(mutex_);
    return kept_.size();
}

} // namespace tavrin
