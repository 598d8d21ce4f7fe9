/*
 * Fills a QPalette from a theme in two passes: the colours for all groups first, then the disabled
 * ones over them. The order matters, because setting a colour for QPalette::All writes the
 * disabled group too and would wipe out an earlier disabled colour. Roles missing from the second
 * pass keep the first one's colour when disabled, as Window does with the background colour.
 */
#include "app/widgets/theme/theme_palette.h"

#include "theme/color_opacity.h"

namespace tavrin {

namespace {

// fromRgba keeps the alpha byte; the QColor constructor that takes a QRgb ignores it and makes
// every colour opaque.
QColor argb(QRgb color) { return QColor::fromRgba(color); }

} // namespace

QPalette themePalette(const AppTheme &theme)
{
    const ColorScheme &scheme = theme.colorScheme;
    const auto role = [&scheme](ColorRole which) { return scheme.color(which); };
    const ComponentThemes &parts = theme.components;

    QPalette palette;
    const auto all = [&palette](QPalette::ColorRole which, QRgb color) {
        palette.setColor(QPalette::All, which, argb(color));
    };
    all(QPalette::Window, role(ColorRole::background));
    all(QPalette::WindowText, role(ColorRole::onSurface));
    all(QPalette::Base, role(ColorRole::surface));
    all(QPalette::AlternateBase, parts.card.color);
    all(QPalette::Text, role(ColorRole::onSurface));
    all(QPalette::PlaceholderText, parts.input.hint);
    all(QPalette::Button, role(ColorRole::surfaceVariant));
    all(QPalette::ButtonText, role(ColorRole::onSurface));
    all(QPalette::BrightText, role(ColorRole::error));
    all(QPalette::Highlight, role(ColorRole::primary));
    all(QPalette::HighlightedText, role(ColorRole::onPrimary));
    all(QPalette::Link, role(ColorRole::primary));
    all(QPalette::LinkVisited, role(ColorRole::tertiary));
    all(QPalette::ToolTipBase, role(ColorRole::inverseSurface));
    all(QPalette::ToolTipText, role(ColorRole::onInverseSurface));
    // Fusion draws bevels, frames and the check marks' outlines from these.
    all(QPalette::Light, role(ColorRole::surface));
    all(QPalette::Midlight, role(ColorRole::surfaceVariant));
    all(QPalette::Mid, role(ColorRole::outlineVariant));
    all(QPalette::Dark, role(ColorRole::outline));
    all(QPalette::Shadow, role(ColorRole::shadow));

    const auto disabled = [&palette](QPalette::ColorRole which, QRgb color) {
        palette.setColor(QPalette::Disabled, which, argb(color));
    };
    // The elevated button's disabled text colour serves labels, fields and buttons alike, which
    // matches the disabled rules for fields in themeStyleSheet.
    const QRgb muted = parts.elevatedButton.disabledForeground;
    disabled(QPalette::WindowText, muted);
    disabled(QPalette::Text, muted);
    disabled(QPalette::ButtonText, muted);
    disabled(QPalette::Button, parts.elevatedButton.disabledBackground);
    disabled(QPalette::Highlight, role(ColorRole::outline));
    disabled(QPalette::HighlightedText, role(ColorRole::surface));
    disabled(QPalette::PlaceholderText, withOpacity(muted, 0.5));
    return palette;
}

} // namespace tavrin
