#pragma once

#include "theme/app_theme.h"

#include <memory>

namespace tavrin {

// The desktop application theme of a brightness: the desktop colour scheme
// and `CustomColors` set, the application text theme in the scheme's
// onSurface colour with the desktop sizes, font family "Inter" and the
// component settings of the desktop design. Each brightness is built once
// per process and shared by every caller.
std::shared_ptr<const AppTheme> buildAppTheme(Brightness brightness);

} // namespace tavrin
