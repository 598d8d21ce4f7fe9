/*
 * Builds both palettes at compile time and hands out references to them, which stay valid for the
 * whole run; a scheme other than light gets the dark one.
 */
#include "app/modules/home/workbench/optimization/surface/optimization_surface_palette.h"

namespace tavrin {

namespace {

constexpr OptimizationSurfacePalette kDarkSurfacePalette{optimizationSurfaceRoleColors(Brightness::dark)};
constexpr OptimizationSurfacePalette kLightSurfacePalette{optimizationSurfaceRoleColors(Brightness::light)};

} // namespace

const OptimizationSurfacePalette &OptimizationSurfacePalette::of(OptimizationSurfaceScheme scheme)
{
    return scheme == OptimizationSurfaceScheme::light ? kLightSurfacePalette : kDarkSurfacePalette;
}

} // namespace tavrin
