#include "app/widgets/desktop_kit/desktop_design.h"

#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/color_opacity.h"

namespace tavrin {

namespace {

bool isDark(const QWidget *context)
{
    return ThemeScope::of(context)->colorScheme.brightness() == Brightness::dark;
}

QColor byBrightness(const QWidget *context, QRgb dark, QRgb light)
{
    return QColor::fromRgba(isDark(context) ? dark : light);
}

} // namespace

QColor DesktopDesign::panel(const QWidget *context) { return byBrightness(context, 0xE6111A25, 0xF7FCF9F3); }

QColor DesktopDesign::panelRaised(const QWidget *context) { return byBrightness(context, 0xF0182330, 0xFFF8F3EA); }

QColor DesktopDesign::panelMuted(const QWidget *context) { return byBrightness(context, 0xB3131E2A, 0xEDEBE4DA); }

QColor DesktopDesign::border(const QWidget *context)
{
    return byBrightness(context, withOpacity(0xFFFFFFFF, 0.075), 0xFFD8D0C2);
}

QColor DesktopDesign::borderStrong(const QWidget *context)
{
    return byBrightness(context, withOpacity(0xFFFFFFFF, 0.13), 0xFFC7BDAE);
}

BoxDecoration DesktopDesign::panelDecoration(const QWidget *context, bool raised, bool highlighted, double radius)
{
    const QRgb primary = ColorSchemeExtension::primaryColor(context).rgba();
    BoxDecoration decoration;
    decoration.color = raised ? panelRaised(context) : panel(context);
    decoration.radius = radius;
    decoration.borderWidth = 1;
    decoration.borderColor = highlighted ? QColor::fromRgba(withOpacity(primary, 0.52)) : border(context);
    decoration.shadow = BoxShadow{QColor::fromRgba(withOpacity(0xFF000000, isDark(context) ? 0.15 : 0.06)),
                                  QPointF(0, 10), raised ? 24.0 : 16.0};
    return decoration;
}

} // namespace tavrin
