/*
 * Derives the desktop colour sets from the base light and dark ones, so a change to a base value
 * shows through wherever it is not overridden here. Each set is a function-local static, built on
 * the first call and then returned by reference. That first call also fetches the base set, so no
 * order of initialisation between source files is needed.
 */
#include "theme/desktop_color_sets.h"

#include "theme/color_schemes.h"

namespace tavrin {

const ColorScheme &desktopDarkScheme()
{
    using R = ColorRole;
    static const ColorScheme scheme = darkColorScheme().copyWith({
        {R::primary, 0xFFD3A94B},          {R::onPrimary, 0xFF16120B},
        {R::background, 0xFF0A1017},       {R::onBackground, 0xFFE8EDF4},
        {R::surface, 0xFF121A24},          {R::onSurface, 0xFFE5EBF3},
        {R::surfaceVariant, 0xFF1A2330},   {R::onSurfaceVariant, 0xFFA7B1BF},
        {R::outline, 0xFF4D5768},          {R::outlineVariant, 0xFF263240},
    });
    return scheme;
}

const ColorScheme &desktopLightScheme()
{
    using R = ColorRole;
    static const ColorScheme scheme = lightColorScheme().copyWith({
        {R::primary, 0xFFB58734},          {R::onPrimary, 0xFF171D26},
        {R::background, 0xFFF5F1E8},       {R::onBackground, 0xFF1A2029},
        {R::surface, 0xFFFBF8F2},          {R::onSurface, 0xFF151B24},
        {R::surfaceVariant, 0xFFE9E1D5},   {R::onSurfaceVariant, 0xFF5F6875},
        {R::outline, 0xFFB6AE9F},          {R::outlineVariant, 0xFFD9D1C4},
    });
    return scheme;
}

const CustomColors &desktopDarkCustomColors()
{
    // The up and down colours are not named, so they stay those of the base set.
    // surfaceContainerLow does change: copyWith fills it with the base USDT colour, 0xFF009393.
    static const CustomColors colors = darkCustomColors().copyWith(
        {.onSurfaceContainerHigh = 0xFF18212C, .logo = 0xFFD3A94B, .onLogo = 0xFF111922, .marketCloseBg = 0xFF1A2330});
    return colors;
}

const CustomColors &desktopLightCustomColors()
{
    static const CustomColors colors = lightCustomColors().copyWith(
        {.onSurfaceContainerHigh = 0xFFF7F3EB, .logo = 0xFFD9AE54, .onLogo = 0xFF1A2029, .marketCloseBg = 0xFFEEF1F4});
    return colors;
}

} // namespace tavrin
