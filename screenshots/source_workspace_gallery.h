#pragma once

#include <QList>

namespace tavrin {

struct ScreenEntry;

// The code workspace of a strategy draft after real checks and sample runs
// by the app-private runtime: a run with signals, a syntax error, the
// inspector's tabs and a Python draft's parameters.
QList<ScreenEntry> sourceWorkspaceScreens();

} // namespace tavrin
