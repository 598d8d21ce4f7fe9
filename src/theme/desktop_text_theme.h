#pragma once

#include "theme/font_schemes.h"

namespace tavrin {

// The text theme with the desktop sizes and line heights of thirteen roles
// (plain logical pixels, not scaled). A role the theme leaves unset stays
// unset; colours, weights and families are kept; display large and display
// medium are left as they are.
TextTheme desktopTextTheme(const TextTheme &theme);

} // namespace tavrin
