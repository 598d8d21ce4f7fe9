#pragma once

#include "app/modules/home/views/home_page_slots.h"

class QWidget;

namespace tavrin {

class DesktopApplicationShortcuts;

// The application shortcuts of the standard shell and the compact face:
// of the workbench's commands only "app.settings" has a page there, the
// settings centre that the slots open; the other chords do nothing. Owned
// by the face. Null while the slots name no settings page.
DesktopApplicationShortcuts *bindFaceSettingsShortcut(QWidget *face, const HomePageSlots &pageSlots);

} // namespace tavrin
