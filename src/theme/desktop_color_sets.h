#pragma once

#include "theme/color_scheme.h"
#include "theme/custom_colors.h"

namespace tavrin {

// The colour sets of the desktop themes, each built once: the base colour
// schemes with ten roles replaced, and the base `CustomColors` sets with
// colour 21, `logo`, `onLogo` and `marketCloseBg` replaced.
const ColorScheme &desktopDarkScheme();
const ColorScheme &desktopLightScheme();
const CustomColors &desktopDarkCustomColors();
const CustomColors &desktopLightCustomColors();

} // namespace tavrin
