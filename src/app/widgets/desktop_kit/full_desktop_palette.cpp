/*
 * Looks up desktop colours by role, in the dark or the light set as the theme around a widget
 * asks. Each named colour passes a pointer to its DesktopRoleColors member to role, which reads
 * that member from the set that roles picks through isDark. Nothing is kept between calls, so a
 * caller that stores a colour must read it again after a theme change.
 */
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include "app/widgets/theme/theme_scope.h"
#include "theme/desktop_role_colors.h"

namespace tavrin {

bool FullDesktopPalette::isDark(const QWidget *context)
{
    return ThemeScope::of(context)->colorScheme.brightness() == Brightness::dark;
}

QColor FullDesktopPalette::role(QRgb DesktopRoleColors::*which, const QWidget *context)
{
    // fromRgba keeps the role's alpha, which QColor's plain QRgb constructor would drop;
    // HostGround::declare tests that alpha.
    return QColor::fromRgba(roles(context).*which);
}

const DesktopRoleColors &FullDesktopPalette::roles(const QWidget *context)
{
    return desktopRoleColors(isDark(context) ? Brightness::dark : Brightness::light);
}

// The named colours have the signature of HostGround::Color, so they can be given as a ground
// directly.
QColor FullDesktopPalette::panel(const QWidget *context) { return role(&DesktopRoleColors::panel, context); }

QColor FullDesktopPalette::raised(const QWidget *context) { return role(&DesktopRoleColors::raised, context); }

QColor FullDesktopPalette::line(const QWidget *context) { return role(&DesktopRoleColors::line, context); }

QColor FullDesktopPalette::blue(const QWidget *context) { return role(&DesktopRoleColors::accent, context); }

QColor FullDesktopPalette::canvas(const QWidget *context) { return role(&DesktopRoleColors::canvas, context); }

QColor FullDesktopPalette::text(const QWidget *context) { return role(&DesktopRoleColors::text, context); }

QColor FullDesktopPalette::muted(const QWidget *context) { return role(&DesktopRoleColors::muted, context); }

QColor FullDesktopPalette::gold(const QWidget *context) { return role(&DesktopRoleColors::gold, context); }

QColor FullDesktopPalette::selected(const QWidget *context) { return role(&DesktopRoleColors::selected, context); }

QColor FullDesktopPalette::rowAlternate(const QWidget *context)
{
    return role(&DesktopRoleColors::rowAlternate, context);
}

} // namespace tavrin
