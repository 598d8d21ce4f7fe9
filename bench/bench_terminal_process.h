#pragma once

// The process as the terminal's start-up leaves it before any screen can
// open: the desktop text catalogue built on a thread of its own and the
// dark theme in effect (palette, font, style sheet). A bench that times a
// screen's first opening prepares this first: a trader reaches that screen
// only after the start-up, sign-in and the dashboard, seconds later.

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/theme/application_theme_installer.h"

#include <QApplication>

namespace tavrin::bench {

inline void prepareAsTheTerminalStarts()
{
    prepareDesktopTextInBackground();
    ApplicationThemeInstaller::apply(*static_cast<QApplication *>(QCoreApplication::instance()), Brightness::dark);
    // Waits for the catalogue's thread, long done by the time a screen opens.
    (void)desktopTextLookup();
}

} // namespace tavrin::bench
