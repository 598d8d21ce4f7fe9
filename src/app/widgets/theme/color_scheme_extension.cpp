/*
 * Looks up theme colours for a widget by asking ThemeScope for the theme that applies to it. The
 * accessors split into two groups: those going through role() read the colour scheme, those going
 * through custom() read an optional set that a theme may lack. Nothing is cached here, so a caller
 * that keeps a returned colour must ask again after a theme change.
 */
#include "app/widgets/theme/color_scheme_extension.h"

#include "app/utils/errors/exceptions.h"
#include "app/widgets/theme/theme_scope.h"

namespace tavrin {

namespace {

QColor role(const QWidget *context, ColorRole which)
{
    // fromRgba keeps the alpha stored in the value, where QColor's constructor from a QRgb would
    // drop it and give an opaque colour.
    return QColor::fromRgba(ThemeScope::of(context)->colorScheme.color(which));
}

// Throws StateError when the theme has no custom colours, so a caller needs a theme that carries
// them. The check comes before the dereference, and both use the same looked-up theme.
QColor custom(const QWidget *context, CustomColor which)
{
    const auto theme = ThemeScope::of(context);
    if (!theme->customColors)
        throw StateError(QStringLiteral("The theme in effect carries no CustomColors"));
    return QColor::fromRgba(theme->customColors->color(which));
}

} // namespace

QColor ColorSchemeExtension::primaryColor(const QWidget *c) { return role(c, ColorRole::primary); }
QColor ColorSchemeExtension::onPrimaryColor(const QWidget *c) { return role(c, ColorRole::onPrimary); }
QColor ColorSchemeExtension::surfaceColor(const QWidget *c) { return role(c, ColorRole::surface); }
// The shimmer's block tint multiplies this colour's alpha, so a change to it shows in the loading
// placeholders too.
QColor ColorSchemeExtension::onSurfaceColor(const QWidget *c) { return role(c, ColorRole::onSurface); }
QColor ColorSchemeExtension::onSurfaceVariantColor(const QWidget *c) { return role(c, ColorRole::onSurfaceVariant); }
QColor ColorSchemeExtension::surfaceVariantColor(const QWidget *c) { return role(c, ColorRole::surfaceVariant); }
QColor ColorSchemeExtension::outlineColor(const QWidget *c) { return role(c, ColorRole::outline); }
QColor ColorSchemeExtension::outlineVariantColor(const QWidget *c) { return role(c, ColorRole::outlineVariant); }
QColor ColorSchemeExtension::errorColor(const QWidget *c) { return role(c, ColorRole::error); }
QColor ColorSchemeExtension::onErrorColor(const QWidget *c) { return role(c, ColorRole::onError); }
QColor ColorSchemeExtension::backgroundColor(const QWidget *c) { return role(c, ColorRole::background); }
QColor ColorSchemeExtension::onBackgroundColor(const QWidget *c) { return role(c, ColorRole::onBackground); }
QColor ColorSchemeExtension::inversePrimaryColor(const QWidget *c) { return role(c, ColorRole::inversePrimary); }
QColor ColorSchemeExtension::tertiaryColor(const QWidget *c) { return role(c, ColorRole::tertiary); }
QColor ColorSchemeExtension::tertiaryContainerColor(const QWidget *c) { return role(c, ColorRole::tertiaryContainer); }
QColor ColorSchemeExtension::shadowColor(const QWidget *c) { return role(c, ColorRole::shadow); }

// From here on the colours come from the optional set, and each call can throw.
QColor ColorSchemeExtension::onSurfaceContainerHigh(const QWidget *c) { return custom(c, CustomColor::onSurfaceContainerHigh); }
QColor ColorSchemeExtension::logoColor(const QWidget *c) { return custom(c, CustomColor::logo); }
QColor ColorSchemeExtension::onLogoColor(const QWidget *c) { return custom(c, CustomColor::onLogo); }
QColor ColorSchemeExtension::USDTColor(const QWidget *c) { return custom(c, CustomColor::USDT); }
QColor ColorSchemeExtension::onUSDTColor(const QWidget *c) { return custom(c, CustomColor::onUSDT); }
// Unlike surfaceColor and surfaceVariantColor, this surface shade isn't read from the colour
// scheme, so it fails under a theme where those two still answer.
QColor ColorSchemeExtension::surfaceContainerLowColor(const QWidget *c) { return custom(c, CustomColor::surfaceContainerLow); }
QColor ColorSchemeExtension::marketCloseBgColor(const QWidget *c) { return custom(c, CustomColor::marketCloseBg); }

} // namespace tavrin
