#pragma once

#include <QList>

namespace tavrin {

struct ScreenEntry;

// The replay set-up's editors on the built-in example strategy: the sizing
// editor in cash and in margin mode with a refused leverage (also at text
// scale 1.5), the fee and funding editors with a refused allocation, and
// the account dialog.
QList<ScreenEntry> replaySetupScreens();

} // namespace tavrin
