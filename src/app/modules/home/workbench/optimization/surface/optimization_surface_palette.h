#pragma once

#include "theme/roles/optimization_surface_role_colors.h"

namespace tavrin {

enum class OptimizationSurfaceScheme { dark, light };

// The colours of a picture of the surface on the ground of one scheme: the
// theme's surface roles of that scheme.
struct OptimizationSurfacePalette : OptimizationSurfaceRoleColors {
    static const OptimizationSurfacePalette &of(OptimizationSurfaceScheme scheme);
};

} // namespace tavrin
