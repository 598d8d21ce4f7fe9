/*
 * Stores an optional colour per role and resolves unset roles when they are read, not when the
 * scheme is made. The constructor insists on the roles where the fallback chains end, so a lookup
 * finishes at a set colour or at black. Copies keep unset roles unset, and these go on following
 * their source.
 */
#include "theme/color_scheme.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

constexpr QRgb kBlack = 0xFF000000;

// The role an unset role takes its colour from.
std::optional<ColorRole> defaultSource(ColorRole role)
{
    // Sources may themselves be unset, which forms chains such as tertiaryContainer to tertiary to
    // secondary. A new case must not close a loop, or color would recurse without end.
    switch (role) {
    case ColorRole::primaryContainer: return ColorRole::primary;
    case ColorRole::onPrimaryContainer: return ColorRole::onPrimary;
    case ColorRole::secondaryContainer: return ColorRole::secondary;
    case ColorRole::onSecondaryContainer: return ColorRole::onSecondary;
    case ColorRole::tertiary: return ColorRole::secondary;
    case ColorRole::onTertiary: return ColorRole::onSecondary;
    case ColorRole::tertiaryContainer: return ColorRole::tertiary;
    case ColorRole::onTertiaryContainer: return ColorRole::onTertiary;
    case ColorRole::errorContainer: return ColorRole::error;
    case ColorRole::onErrorContainer: return ColorRole::onError;
    case ColorRole::surfaceVariant: return ColorRole::surface;
    case ColorRole::onSurfaceVariant: return ColorRole::onSurface;
    case ColorRole::outline: return ColorRole::onBackground;
    case ColorRole::outlineVariant: return ColorRole::onBackground;
    case ColorRole::inverseSurface: return ColorRole::onSurface;
    case ColorRole::onInverseSurface: return ColorRole::surface;
    case ColorRole::inversePrimary: return ColorRole::onPrimary;
    case ColorRole::surfaceTint: return ColorRole::primary;
    default: return std::nullopt; // shadow and scrim are black; the rest are required
    }
}

} // namespace

ColorScheme::ColorScheme(Brightness brightness, Roles roles) : brightness_(brightness)
{
    // When a role is listed twice, the later entry wins.
    for (const auto &[role, color] : roles)
        colors_[index(role)] = color;
    // Checked after all entries are stored, so their order is free; the first missing role throws.
    for (ColorRole required : {ColorRole::primary, ColorRole::onPrimary, ColorRole::secondary, ColorRole::onSecondary,
                               ColorRole::error, ColorRole::onError, ColorRole::surface, ColorRole::onSurface,
                               ColorRole::background, ColorRole::onBackground}) {
        if (!isSet(required))
            throw ArgumentError(QStringLiteral("A colour scheme needs the role %1").arg(int(required)), QStringLiteral("roles"));
    }
}

QRgb ColorScheme::color(ColorRole role) const
{
    if (const auto &set = colors_[index(role)])
        return *set;
    const std::optional<ColorRole> source = defaultSource(role);
    // With only the ten required roles set, onTertiaryContainer goes through onTertiary to
    // onSecondary, while scrim has no source and gives black.
    return source ? color(*source) : kBlack;
}

// Replacements can set roles but not clear them, so the required ones stay present without another
// check. Replacing secondary also changes tertiary where that is unset.
ColorScheme ColorScheme::copyWith(Roles replacements) const
{
    ColorScheme copy = *this;
    for (const auto &[role, color] : replacements)
        copy.colors_[index(role)] = color;
    return copy;
}

} // namespace tavrin
