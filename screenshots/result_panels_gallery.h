#pragma once

#include "app/utils/json/json_value.h"
#include "screenshots/screen_table.h"

#include <memory>

namespace tavrin {

// The engine results panels over a backtest and an optimisation the
// bundled engine runs for the pictures, and the execution panel's states.
QList<ScreenEntry> resultPanelsScreens();

class StrategyComposition;

// The pictures' example EMA cross draft (a fresh copy), its run request
// and minute bars of two overlapping waves as a run's input.
std::unique_ptr<StrategyComposition> resultGalleryDraft();
JsonObject resultGalleryRequest(const StrategyComposition &draft);
JsonObject resultGalleryWaves(int bars);

} // namespace tavrin
