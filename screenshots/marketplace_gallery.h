#pragma once

#include "screenshots/screen_table.h"

namespace tavrin {

// The marketplace catalogue over the local back end's demo listings: loaded,
// loading, failed and without matches.
QList<ScreenEntry> marketplaceScreens();

} // namespace tavrin
