#pragma once

#include "app/utils/reactive/listener_list.h"
#include "theme/color_scheme.h"

class QApplication;

namespace tavrin {

// Puts the desktop theme of a brightness into effect for the whole
// application: Fusion as the base style (once), the theme's palette, its
// "Inter" font, the one generated style sheet, and the theme for views that
// read colours and text styles through ThemeScope. Calling it again with
// the other brightness restyles every open window at once. The entry point
// calls it before the first window opens; the theme-mode switch calls it
// on every change.
class ApplicationThemeInstaller {
public:
    static void apply(QApplication &app, Brightness brightness);
    // Told just before the theme restyles the open windows. Restyling
    // walks every styled widget, hidden ones too, so an owner of hidden
    // views nobody has seen yet can let them go here and make them again
    // afterwards, in the new look.
    static const ListenerList<> &restyling();

    ApplicationThemeInstaller() = delete;
};

} // namespace tavrin
