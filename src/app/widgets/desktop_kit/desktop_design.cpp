/*
 * Picks panel colours by the brightness of the theme in effect for a widget and combines them into
 * a box decoration. Nothing is cached, so after a theme change a caller gets the new colours by
 * asking again.
 */
#include "app/widgets/desktop_kit/desktop_design.h"

#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/color_opacity.h"
#include "theme/desktop_role_colors.h"

namespace tavrin {

namespace {

const DesktopRoleColors &roles(const QWidget *context)
{
    return desktopRoleColors(ThemeScope::of(context)->colorScheme.brightness());
}

} // namespace

QColor DesktopDesign::panel(const QWidget *context) { return QColor::fromRgba(roles(context).glassPanel); }

QColor DesktopDesign::panelRaised(const QWidget *context) { return QColor::fromRgba(roles(context).glassPanelRaised); }

QColor DesktopDesign::panelMuted(const QWidget *context) { return QColor::fromRgba(roles(context).glassPanelMuted); }

QColor DesktopDesign::border(const QWidget *context) { return QColor::fromRgba(roles(context).glassBorder); }

QColor DesktopDesign::borderStrong(const QWidget *context) { return QColor::fromRgba(roles(context).glassBorderStrong); }

BoxDecoration DesktopDesign::panelDecoration(const QWidget *context, bool raised, bool highlighted, double radius)
{
    const QRgb primary = ColorSchemeExtension::primaryColor(context).rgba();
    BoxDecoration decoration;
    decoration.color = raised ? panelRaised(context) : panel(context);
    decoration.radius = radius;
    decoration.borderWidth = 1;
    // Highlighting changes the border's colour but not its width, so the box keeps its geometry.
    decoration.borderColor = highlighted ? QColor::fromRgba(withOpacity(primary, 0.52)) : border(context);
    // BoxDecoration spreads the shadow by half its blur, so 16 reaches 8 sideways and 18 below.
    // DesktopPanel's margins hold exactly that and must change with these numbers; a raised shadow
    // reaches 12 and 22.
    decoration.shadow = BoxShadow{QColor::fromRgba(roles(context).glassShadow),
                                  QPointF(0, 10), raised ? 24.0 : 16.0};
    return decoration;
}

} // namespace tavrin
