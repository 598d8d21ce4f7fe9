/*
 * Holds two fixed colour schemes, one per brightness, each built on the first call of its function
 * and returned by reference from then on. Both tables set all thirty roles, so the fallbacks of
 * ColorScheme::color do not come into play for them. Colours are ARGB with full alpha.
 */
#include "theme/color_schemes.h"

namespace tavrin {

const ColorScheme &lightColorScheme()
{
    using R = ColorRole;
    // Dropping an optional entry raises no error: without tertiary the scheme would show
    // secondary, 0xFF006781. Dropping a required one such as background makes the constructor
    // throw on the first call, and the next call tries again.
    static const ColorScheme scheme(Brightness::light, {
        {R::primary, 0xFF402B00},          {R::onPrimary, 0xFFFAB624},
        {R::primaryContainer, 0xFF76F9D6}, {R::onPrimaryContainer, 0xFF002019},
        {R::secondary, 0xFF006781},        {R::onSecondary, 0xFFFFFFFF},
        {R::secondaryContainer, 0xFFBAEAFF}, {R::onSecondaryContainer, 0xFF001F29},
        {R::tertiary, 0xFF7E5700},         {R::onTertiary, 0xFFFFFFFF},
        {R::tertiaryContainer, 0xFFFFDEAC}, {R::onTertiaryContainer, 0xFF281900},
        {R::error, 0xFFFFB4A7},            {R::onError, 0xFFFFFFFF},
        {R::errorContainer, 0xFFFFDAD8},   {R::onErrorContainer, 0xFF410007},
        {R::surface, 0xFFF0ECE4},          {R::onSurface, 0xFF191C1B},
        {R::surfaceVariant, 0xFFD8D1C5},   {R::onSurfaceVariant, 0xFF4A443D},
        {R::outline, 0xFF6F7975},          {R::outlineVariant, 0xFFC7BFB2},
        {R::shadow, 0xFF000000},           {R::scrim, 0xFF000000},
        {R::inverseSurface, 0xFF2E312F},   {R::onInverseSurface, 0xFFEFF1EE},
        {R::inversePrimary, 0xFF56DCBA},   {R::surfaceTint, 0xFF006B57},
        {R::background, 0xFFF2EFE8},       {R::onBackground, 0xFF191C1B},
    });
    // The static lives until the program exits, so callers may keep the reference; copyWith gives
    // a changed copy and leaves this one alone.
    return scheme;
}

const ColorScheme &darkColorScheme()
{
    using R = ColorRole;
    // Several values mirror the light table and need changing together if that is to hold: primary
    // and onPrimary are exchanged, and so are inversePrimary and surfaceTint. The container
    // colours of primary, secondary, tertiary and error in the light table are the on-container
    // colours here.
    static const ColorScheme scheme(Brightness::dark, {
        {R::primary, 0xFFFAB624},          {R::onPrimary, 0xFF402B00},
        {R::primaryContainer, 0xFF005141}, {R::onPrimaryContainer, 0xFF76F9D6},
        {R::secondary, 0xFF5FD4FD},        {R::onSecondary, 0xFF003544},
        {R::secondaryContainer, 0xFF004D62}, {R::onSecondaryContainer, 0xFFBAEAFF},
        {R::tertiary, 0xFFEDC67A},         {R::onTertiary, 0xFF412D00},
        {R::tertiaryContainer, 0xFF604100}, {R::onTertiaryContainer, 0xFFFFDEAC},
        {R::error, 0xFFFFB4A7},            {R::onError, 0xFF680010},
        {R::errorContainer, 0xFF92001B},   {R::onErrorContainer, 0xFFFFDAD8},
        {R::surface, 0xFF0E1514},          {R::onSurface, 0xFFDDE4E3},
        {R::surfaceVariant, 0xFF2B3035},   {R::onSurfaceVariant, 0xFFBFC9C4},
        {R::outline, 0xFF6E7770},          {R::outlineVariant, 0xFF3F4945},
        {R::shadow, 0xFF000000},           {R::scrim, 0xFF000000},
        {R::inverseSurface, 0xFFE1E3E0},   {R::onInverseSurface, 0xFF191C1B},
        {R::inversePrimary, 0xFF006B57},   {R::surfaceTint, 0xFF56DCBA},
        {R::background, 0xFF0E1514},       {R::onBackground, 0xFFE1E3E0},
    });
    return scheme;
}

} // namespace tavrin
