#pragma once

#include "app/utils/desktop/desktop_ui_mode.h"

#include <QtGlobal>

namespace tavrin {

// The three faces of the home page.
enum class HomeFace { compact, standardShell, fullDesktop };

// The width chooses first: below the desktop frame's width the compact
// face, whatever the mode; from it on the mode chooses (any mode after
// `simple` is the full-desktop workbench).
HomeFace homeFaceFor(qreal windowWidth, DesktopUiMode mode);

} // namespace tavrin
