#pragma once

#include <QList>

namespace tavrin {

struct ScreenEntry;

// The quant destination's dashboard with the demo user's strategies: every
// section, the rail wide and compact, the strategy menu, the create, rename
// and delete dialogs, the empty strategy section and the start-up states.
QList<ScreenEntry> quantDashboardScreens();

} // namespace tavrin
