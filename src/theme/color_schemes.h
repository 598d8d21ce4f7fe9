#pragma once

#include "theme/color_scheme.h"

namespace tavrin {

// The two base colour schemes; every role they leave out takes its default.
const ColorScheme &lightColorScheme();
const ColorScheme &darkColorScheme();

} // namespace tavrin
