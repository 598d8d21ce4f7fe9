/*
 * Both lookups go through one template that searches under the mutex, computes with it released
 * and takes it again to store, so one lock and one limit serve both maps.
 */
#include "app/modules/home/workbench/optimization/surface/optimization_surface_text_measures.h"

namespace tavrin {

template <typename Kept, typename Made>
Made OptimizationSurfaceTextMeasures::keptOrMade(std::map<Kept, Made> &kept, const Kept &key,
                                                 const std::function<Made()> &make)
{
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = kept.find(key); found != kept.end())
            return found->second;
    }
    // Made unlocked: the other bands go on meanwhile.
    Made made = make();
    const std::lock_guard lock(mutex_);
    // The limit counts both maps together: at 300 measures and 212 wraps both are emptied before
    // the insert, so the sum never passes 512.
    if (measures_.size() + wrapped_.size() >= kMostKept) {
        measures_.clear();
        wrapped_.clear();
    }
    // Another band may have stored this key meanwhile; the later result replaces it.
    kept.insert_or_assign(key, made);
    return made;
}

OptimizationSurfaceTextMeasure OptimizationSurfaceTextMeasures::measureFor(
    const Key &key, const std::function<OptimizationSurfaceTextMeasure()> &measure)
{
    return keptOrMade(measures_, key, measure);
}

OptimizationSurfaceWrappedText OptimizationSurfaceTextMeasures::wrappedFor(
    const WrapKey &key, const std::function<OptimizationSurfaceWrappedText()> &wrap)
{
    return keptOrMade(wrapped_, key, wrap);
}

size_t OptimizationSurfaceTextMeasures::size() const
{
    const std::lock_guard lock(mutex_);
    return measures_.size() + wrapped_.size();
}

} // namespace tavrin
