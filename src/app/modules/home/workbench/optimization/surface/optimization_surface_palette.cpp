#include "app/modules/home/workbench/optimization/surface/optimization_surface_palette.h"

namespace tavrin {

namespace {

constexpr OptimizationSurfacePalette kDarkSurfacePalette{
    .backdrop = 0xFF09111B,
    .accent = 0xFF14A9FF,
    .muted = 0xFF95A4B5,
    .bright = 0xFFE6EDF5,
    .untested = 0xFFFFC857,
    .invalid = 0xFFFF5963,
    .highlight = 0xFF80DFFF,
    .floorShadow = 0xFF00040C,
    .floorTop = 0xD4142942,
    .floorBottom = 0xE9081729,
    .glow = 0x292C8FFF,
    .gridLine = 0x493E6C98,
    .axisLine = 0xFF7894B4,
    .cardShadow = 0xC6000710,
    .cardTop = 0xF51A2A3E,
    .cardBottom = 0xF20C1827,
    .cardBorder = 0xB34EBBFF,
    .cardDot = 0xFF32D6FF,
    .cardDivider = 0x333C6488,
};

// The desktop's light colours where a role has one (ground, text, accent,
// gold, red); the floor a pale slate under a grey shadow, so that the
// ramp's colours stand on it as they do on the dark floor.
constexpr OptimizationSurfacePalette kLightSurfacePalette{
    .backdrop = 0xFFF1F4F8,
    .accent = 0xFF087FC4,
    .muted = 0xFF657589,
    .bright = 0xFF1D2938,
    .untested = 0xFF98701E,
    .invalid = 0xFFD63E4D,
    .highlight = 0xFF0A6AA6,
    .floorShadow = 0x8C40526A,
    .floorTop = 0xF2E4EBF3,
    .floorBottom = 0xF5D2DCE8,
    .glow = 0x24087FC4,
    .gridLine = 0x6A8FA2B8,
    .axisLine = 0xFF7387A0,
    .cardShadow = 0x50324458,
    .cardTop = 0xFAFFFFFF,
    .cardBottom = 0xF7EEF3F8,
    .cardBorder = 0xB3087FC4,
    .cardDot = 0xFF087FC4,
    .cardDivider = 0x40657589,
};

} // namespace

const OptimizationSurfacePalette &OptimizationSurfacePalette::of(OptimizationSurfaceScheme scheme)
{
    return scheme == OptimizationSurfaceScheme::light ? kLightSurfacePalette : kDarkSurfacePalette;
}

} // namespace tavrin
