#pragma once

#include "theme/roles/brightness.h"

#include <QtGlobal>

#include <array>

namespace tavrin {

// The role colours of a picture of the optimisation surface (32-bit ARGB),
// one set per scheme's ground. The surface itself, its outlines and
// wireframe are the same in both (below): the ramp's colours carry the
// values, and the colour scale beside it reads alike on either ground.
struct OptimizationSurfaceRoleColors {
    quint32 backdrop;
    // Points, the single-axis line, stems and halos.
    quint32 accent;
    // Axis labels, ticks and the scale's labels.
    quint32 muted;
    // The metric label and the tooltip's title and lines.
    quint32 bright;
    quint32 untested;
    quint32 invalid;
    // The tooltip's last line.
    quint32 highlight;
    // The floor: its shadow, its fill from the top-left to the
    // bottom-right corner, the glow over it, its grid and its axes.
    quint32 floorShadow;
    quint32 floorTop;
    quint32 floorBottom;
    quint32 glow;
    quint32 gridLine;
    quint32 axisLine;
    // The tooltip card.
    quint32 cardShadow;
    quint32 cardTop;
    quint32 cardBottom;
    quint32 cardBorder;
    quint32 cardDot;
    quint32 cardDivider;
};

inline constexpr OptimizationSurfaceRoleColors kDarkOptimizationSurfaceRoleColors{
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
inline constexpr OptimizationSurfaceRoleColors kLightOptimizationSurfaceRoleColors{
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

// The surface's own colours, the same on either ground: the ramp from the
// lowest to the highest value, the outline of its folds and its wireframe.
struct OptimizationSurfaceInkRoleColors {
    std::array<quint32, 6> ramp;
    quint32 surfaceOutline;
    quint32 wireframe;
};

inline constexpr OptimizationSurfaceInkRoleColors kOptimizationSurfaceInkRoleColors{
    .ramp = {0xFF1745C2, 0xFF087FE5, 0xFF00CFE8, 0xFF00D989, 0xFFFFD13F, 0xFFFF673E},
    .surfaceOutline = 0x168AD7FF,
    .wireframe = 0x4A8EC7F0,
};

constexpr const OptimizationSurfaceRoleColors &optimizationSurfaceRoleColors(Brightness brightness)
{
    return brightness == Brightness::light ? kLightOptimizationSurfaceRoleColors : kDarkOptimizationSurfaceRoleColors;
}

} // namespace tavrin
