#pragma once

#include <QList>

namespace tavrin {

struct ScreenEntry;

// The composition editor over the strategy the research flow ran (the
// built-in moving-average cross on the demo account's imported CSV, its
// backtest and optimisation finished on the bundled engine): the node edit
// dialog (trade tabs with a refused save, and a node form), the property
// panel on several kinds, both data dialogs, the research form full and
// compact, the frozen optimisation form, nested condition rules, the
// results and the project status with and without a composition.
QList<ScreenEntry> compositionSetupScreens();

} // namespace tavrin
