#pragma once

#include "theme/color_scheme.h"

class QWidget;

namespace tavrin {

// The brightness of the scheme `context` is shown in.
Brightness schemeBrightness(const QWidget *context);

} // namespace tavrin
