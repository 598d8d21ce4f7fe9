#pragma once

#include "screenshots/screen_table.h"

#include <memory>

namespace tavrin {

// A project's replay panels over its engine playback: mid-way through a
// live play, over a finished report, and the notices after a
// configuration change; and the local research dialog on two stages.
QList<ScreenEntry> playbackScreens();

class ZivProjectPlayback;
class ZivProjectResultsController;

// A playback of its own over the pictures' finished engine run, its report
// loaded into its replay at the first candle; empty when the bundle's
// engine cannot run here.
struct FinishedRunPlayback {
    std::unique_ptr<ZivProjectResultsController> results;
    std::unique_ptr<ZivProjectPlayback> playback;
};
FinishedRunPlayback finishedRunPlayback();

} // namespace tavrin
