/*
 * Looks up one text style per accessor: each passes its role and the widget to style(), which asks
 * ThemeScope for the theme and falls back to baseTextStyle. The choice is made for the style as a
 * whole, so a style set by the theme is returned as it is, with none of its fields filled in from
 * the base. The factor of a text scale is not applied here.
 */
#include "app/widgets/theme/text_scheme_extension.h"

#include "app/widgets/theme/theme_scope.h"

namespace tavrin {

namespace {

TextStyle style(const QWidget *context, TextRole role)
{
    // The shared pointer from of() ends with this statement; the theme itself lives on, held by
    // ThemeScope, so `set` may refer into it.
    const std::optional<TextStyle> &set = ThemeScope::of(context)->textTheme.style(role);
    return set ? *set : baseTextStyle(role);
}

} // namespace

TextStyle TextSchemeExtension::displaySmallTextStyle(const QWidget *c) { return style(c, TextRole::displaySmall); }
TextStyle TextSchemeExtension::headlineLargeTextStyle(const QWidget *c) { return style(c, TextRole::headlineLarge); }
TextStyle TextSchemeExtension::headlineMediumTextStyle(const QWidget *c) { return style(c, TextRole::headlineMedium); }
TextStyle TextSchemeExtension::headlineSmallTextStyle(const QWidget *c) { return style(c, TextRole::headlineSmall); }
TextStyle TextSchemeExtension::titleLargeTextStyle(const QWidget *c) { return style(c, TextRole::titleLarge); }
TextStyle TextSchemeExtension::titleMediumTextStyle(const QWidget *c) { return style(c, TextRole::titleMedium); }
TextStyle TextSchemeExtension::titleSmallTextStyle(const QWidget *c) { return style(c, TextRole::titleSmall); }
TextStyle TextSchemeExtension::labelLargeTextStyle(const QWidget *c) { return style(c, TextRole::labelLarge); }
TextStyle TextSchemeExtension::labelMediumTextStyle(const QWidget *c) { return style(c, TextRole::labelMedium); }
TextStyle TextSchemeExtension::labelSmallTextStyle(const QWidget *c) { return style(c, TextRole::labelSmall); }
TextStyle TextSchemeExtension::bodyLargeTextStyle(const QWidget *c) { return style(c, TextRole::bodyLarge); }
TextStyle TextSchemeExtension::bodyMediumTextStyle(const QWidget *c) { return style(c, TextRole::bodyMedium); }
TextStyle TextSchemeExtension::bodySmallTextStyle(const QWidget *c) { return style(c, TextRole::bodySmall); }

} // namespace tavrin
