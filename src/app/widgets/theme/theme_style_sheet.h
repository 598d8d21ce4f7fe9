#pragma once

#include "theme/app_theme.h"

#include <QString>

namespace tavrin {

// The one application style sheet: gives the stock widgets (buttons,
// inputs, combo boxes, item views and their headers, scroll bars, tabs,
// menus, tool tips, check boxes, dialogs, group boxes as cards, lines as
// dividers) the card, dialog, input, button and divider settings of the
// theme. Colours come from the theme only; it sits over Fusion, whose
// drawing reads the palette of `themePalette`.
QString themeStyleSheet(const AppTheme &theme);

} // namespace tavrin
