#pragma once

#include "theme/color_scheme.h"

#include <QPalette>

namespace tavrin {

// The brightness the operating system asks for, for the "follow the
// system" theme mode. Qt 6.4 has no colour-scheme query, so it is read from
// the lightness of the platform's window colour - which must be captured
// before the application installs a palette of its own, after which Qt's
// palette is the theme's.
class SystemBrightness {
public:
    // Records the current application palette's brightness as the
    // system's; the first call counts, later ones change nothing.
    static void capture();
    // The captured brightness; captures first when nothing was captured.
    static Brightness current();
    // Dark when the window colour is darker than mid-grey.
    static Brightness of(const QPalette &palette);

    SystemBrightness() = delete;
};

} // namespace tavrin
