/*
 * Resolves each colour at the call from a pair of opaque ARGB values, by whether the given widget
 * is dark, so a colour kept by the caller doesn't follow a later theme change.
 */
#include "app/modules/home/widgets/workspace/dock_palette.h"

#include "app/widgets/desktop_kit/full_desktop_palette.h"

namespace tavrin {

namespace {

// The dark value comes first; swapped arguments would still compile.
QColor pick(const QWidget *context, QRgb dark, QRgb light)
{
    return QColor::fromRgba(FullDesktopPalette::isDark(context) ? dark : light);
}

} // namespace

QColor DockPalette::canvas(const QWidget *context) { return pick(context, 0xFF09111B, 0xFFF1F4F8); }

QColor DockPalette::text(const QWidget *context) { return pick(context, 0xFFE6EDF5, 0xFF1D2938); }

QColor DockPalette::muted(const QWidget *context) { return pick(context, 0xFF95A4B5, 0xFF657589); }

QColor DockPalette::selected(const QWidget *context) { return pick(context, 0xFF13243A, 0xFFE5F2FC); }

} // namespace tavrin
