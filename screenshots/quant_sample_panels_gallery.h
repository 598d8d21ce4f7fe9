#pragma once

#include <QList>

namespace tavrin {

struct ScreenEntry;

// The quant dashboard's sample panels of the base registry (parameters,
// backtest report, surface, ranking, comparison) over the demonstration
// optimisation set with its best combination selected, one row per pair
// of tabs so that every tab of both tabbed panels is seen.
QList<ScreenEntry> quantSamplePanelsScreens();

} // namespace tavrin
