#pragma once

#include <QList>

namespace tavrin {

struct ScreenEntry;

// The data-management screens over datasets imported in the run (a CSV
// file and a broker download from the local back end): the workspace,
// both import tabs, the CSV form with its preview, the calendar, the
// delete dialog, an error line and the catalogue status line's states.
QList<ScreenEntry> quantDataScreens();

} // namespace tavrin
