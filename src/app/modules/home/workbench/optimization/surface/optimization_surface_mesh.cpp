/*
 * Compares doubles by their bytes: a NaN matches itself, 0 and -0 differ.
 */
#include "app/modules/home/workbench/optimization/surface/optimization_surface_mesh.h"

#include <cstring>

namespace tavrin {

bool OptimizationSurfaceMeshCache::Key::sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace tavrin
