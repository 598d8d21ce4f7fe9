/*
 * Puts a window into the account colours by two routes: a palette for what Qt's own widgets draw,
 * and a theme set on the same root through ThemeScope. The constants are packed ARGB values,
 * turned into a QColor for the palette and into text for style sheets.
 */
#include "app/modules/home/widgets/dialogs/account_dialog_scheme.h"

#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include <QPalette>
#include <QWidget>

namespace tavrin {

QString AccountDialogScheme::sheet(QRgb rgb) { return color(rgb).name(QColor::HexArgb); }

void AccountDialogScheme::apply(QWidget *root)
{
    // Starts from the root's current palette, so roles not set below keep their colours.
    QPalette palette = root->palette();
    // The groups differ only in that disabled text takes the secondary colour. A group left out
    // would show its former colours when the window loses focus or a widget is disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, color(surface));
        palette.setColor(group, QPalette::Base, color(field));
        palette.setColor(group, QPalette::AlternateBase, color(card));
        palette.setColor(group, QPalette::Button, color(card));
        palette.setColor(group, QPalette::WindowText, color(group == QPalette::Disabled ? secondary : text));
        palette.setColor(group, QPalette::Text, color(group == QPalette::Disabled ? secondary : text));
        palette.setColor(group, QPalette::ButtonText, color(group == QPalette::Disabled ? secondary : text));
        palette.setColor(group, QPalette::PlaceholderText, color(secondary));
        palette.setColor(group, QPalette::Highlight, color(switchActive));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::ToolTipBase, color(card));
        palette.setColor(group, QPalette::ToolTipText, color(text));
    }
    root->setPalette(palette);
    root->setAutoFillBackground(true);
    // Copies the built theme before replacing its colour scheme, so the builder's own object keeps
    // its colours.
    auto theme = std::make_shared<AppTheme>(*buildAppTheme(Brightness::dark));
    theme->colorScheme = theme->colorScheme.copyWith({{ColorRole::primary, switchActive},
                                                      {ColorRole::onPrimary, onSwitchActive},
                                                      {ColorRole::surface, surface},
                                                      {ColorRole::onSurface, text},
                                                      {ColorRole::onSurfaceVariant, secondary},
                                                      {ColorRole::surfaceVariant, card},
                                                      {ColorRole::outline, secondary}});
    ThemeScope::setTheme(root, theme);
}

} // namespace tavrin
