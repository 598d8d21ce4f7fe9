#pragma once

#include "theme/roles/brightness.h"

#include <QRgb>

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

namespace tavrin {

// The standard colour roles of a colour scheme.
enum class ColorRole {
    primary, onPrimary, primaryContainer, onPrimaryContainer,
    secondary, onSecondary, secondaryContainer, onSecondaryContainer,
    tertiary, onTertiary, tertiaryContainer, onTertiaryContainer,
    error, onError, errorContainer, onErrorContainer,
    surface, onSurface, surfaceVariant, onSurfaceVariant,
    outline, outlineVariant, shadow, scrim,
    inverseSurface, onInverseSurface, inversePrimary, surfaceTint,
    background, onBackground,
};
inline constexpr std::size_t kColorRoleCount = 30;

// A brightness and colours (ARGB, 0xAARRGGBB) for the colour roles. Ten
// roles are required; an unset role takes its usual default: a container
// its base colour, tertiary the secondary colours, the variants their
// surface colours, outlines the onBackground colour, shadow and scrim
// black, the inverse roles the opposite surface colours, inversePrimary
// onPrimary and surfaceTint primary.
class ColorScheme {
public:
    using Roles = std::initializer_list<std::pair<ColorRole, QRgb>>;

    // Throws ArgumentError when one of primary, onPrimary, secondary,
    // onSecondary, error, onError, surface, onSurface, background and
    // onBackground is missing.
    ColorScheme(Brightness brightness, Roles roles);

    Brightness brightness() const noexcept { return brightness_; }
    bool isSet(ColorRole role) const { return colors_[index(role)].has_value(); }
    // The role's colour, or its default when unset.
    QRgb color(ColorRole role) const;

    // The same scheme with some roles replaced.
    ColorScheme copyWith(Roles replacements) const;

    friend bool operator==(const ColorScheme &, const ColorScheme &) = default;

private:
    static std::size_t index(ColorRole role) { return static_cast<std::size_t>(role); }

    Brightness brightness_;
    std::array<std::optional<QRgb>, kColorRoleCount> colors_{};
};

} // namespace tavrin
