#include "app/modules/home/workbench/optimization/surface/optimization_surface_mesh.h"

#include <cstring>

namespace tavrin {

bool OptimizationSurfaceMeshCache::Key::sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::shared_ptr<const OptimizationSurfaceMesh>
OptimizationSurfaceMeshCache::meshFor(const Key &key, const std::function<std::shared_ptr<const OptimizationSurfaceMesh>()> &make)
{
    // Held while making: the other band of the same picture would make the
    // same mesh again.
    const std::lock_guard lock(mutex_);
    if (!key_ || !(*key_ == key)) {
        mesh_ = make();
        key_ = key;
    }
    return mesh_;
}

} // namespace tavrin
