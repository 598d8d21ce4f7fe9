#pragma once

#include "theme/app_theme.h"

#include <QPalette>

namespace tavrin {

// The palette of stock widgets under a theme: every role (and the disabled
// group) taken from the theme's colour scheme and component settings.
QPalette themePalette(const AppTheme &theme);

} // namespace tavrin
