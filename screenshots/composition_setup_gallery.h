#pragma once

#include <QList>

namespace tavrin {

struct ScreenEntry;

// The composition editor's setup over the built-in moving-average strategy
// and the demo account's imported CSV: the node edit dialog (trade tabs
// with a refused save, and a node form), the research form full and
// compact, the frozen optimisation form, nested condition rules and the
// project status with and without a composition.
QList<ScreenEntry> compositionSetupScreens();

} // namespace tavrin
