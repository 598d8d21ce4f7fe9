#pragma once

#include "screenshots/screen_table.h"

namespace tavrin {

// A project's replay panels over its engine playback: mid-way through a
// live play, over a finished report, and the notices after a
// configuration change; and the local research dialog on two stages.
QList<ScreenEntry> playbackScreens();

} // namespace tavrin
