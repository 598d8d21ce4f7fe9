#pragma once

#include "theme/roles/brightness.h"

#include <QRgb>

#include <array>

namespace tavrin {

// The role colours of the assets destination that the kit's and the
// desktop's tables have no role for (ARGB), by scheme.
struct AssetsRoleColors {
    // The distribution's entries, given out in this order: a ring's arcs
    // and its legend's marks.
    std::array<QRgb, 8> allocation;
};

inline constexpr AssetsRoleColors kDarkAssetsRoleColors{
    .allocation = {0xFF00D58A, 0xFF14A9FF, 0xFFFFC857, 0xFFA78BFA, 0xFFFF5963, 0xFF54C6EB, 0xFFB5D96C, 0xFF95A4B5},
};

inline constexpr AssetsRoleColors kLightAssetsRoleColors{
    .allocation = {0xFF00865F, 0xFF087FC4, 0xFF98701E, 0xFFA78BFA, 0xFFD63E4D, 0xFF54C6EB, 0xFFB5D96C, 0xFF657589},
};

constexpr const AssetsRoleColors &assetsRoleColors(Brightness brightness)
{
    return brightness == Brightness::dark ? kDarkAssetsRoleColors : kLightAssetsRoleColors;
}

} // namespace tavrin
