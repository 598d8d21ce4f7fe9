#pragma once

#include "screenshots/screen_table.h"

namespace tavrin {

// The marketplace's community views as the demo account sees them against
// the local back end, after it published a listing with a cover and its
// engine run, kept a draft, commented, followed an author, favourited and
// acquired an earlier release: a listing's five tabs (wide and stacked),
// the share preview and a release's backtest, an author's page with the
// profile editor, the followed authors, the acquired copies and the own
// publications.
QList<ScreenEntry> marketplaceCommunityScreens();

} // namespace tavrin
