#pragma once

#include "screenshots/screen_table.h"

namespace tavrin {

// The engine results panels over a backtest and an optimisation the
// bundled engine runs for the pictures, and the execution panel's states.
QList<ScreenEntry> resultPanelsScreens();

} // namespace tavrin
