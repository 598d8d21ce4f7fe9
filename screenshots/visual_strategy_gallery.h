#pragma once

#include <QList>

namespace tavrin {

struct ScreenEntry;

// The visual strategy editor on a strategy's legacy draft: the canvas, a
// pending connection, both properties tabs, every console tab, the code
// view and its rename, help and failed-save dialogs.
QList<ScreenEntry> visualStrategyScreens();

} // namespace tavrin
