#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include "app/widgets/theme/theme_scope.h"

namespace tavrin {

namespace {

QColor pick(const QWidget *context, QRgb dark, QRgb light)
{
    return QColor::fromRgba(FullDesktopPalette::isDark(context) ? dark : light);
}

} // namespace

bool FullDesktopPalette::isDark(const QWidget *context)
{
    return ThemeScope::of(context)->colorScheme.brightness() == Brightness::dark;
}

QColor FullDesktopPalette::panel(const QWidget *context) { return pick(context, 0xFF0C1520, 0xFFFFFFFF); }

QColor FullDesktopPalette::raised(const QWidget *context) { return pick(context, 0xFF121E2B, 0xFFF5F8FC); }

QColor FullDesktopPalette::line(const QWidget *context) { return pick(context, 0xFF233142, 0xFFD5DEE8); }

QColor FullDesktopPalette::blue(const QWidget *context) { return pick(context, 0xFF14A9FF, 0xFF087FC4); }

} // namespace tavrin
