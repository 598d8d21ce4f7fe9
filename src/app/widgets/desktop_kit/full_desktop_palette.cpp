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

QColor FullDesktopPalette::canvas(const QWidget *context) { return pick(context, 0xFF09111B, 0xFFF1F4F8); }

QColor FullDesktopPalette::text(const QWidget *context) { return pick(context, 0xFFE6EDF5, 0xFF1D2938); }

QColor FullDesktopPalette::muted(const QWidget *context) { return pick(context, 0xFF95A4B5, 0xFF657589); }

QColor FullDesktopPalette::gold(const QWidget *context) { return pick(context, 0xFFFFC857, 0xFF98701E); }

QColor FullDesktopPalette::selected(const QWidget *context) { return pick(context, 0xFF13243A, 0xFFE5F2FC); }

QColor FullDesktopPalette::rowAlternate(const QWidget *context) { return pick(context, 0xFF101A26, 0xFFF6F8FB); }

} // namespace tavrin
