#pragma once

#include <QList>

namespace tavrin {

struct ScreenEntry;

// The composition editor over the built-in moving-average strategy: the
// canvas with a hovered wire, a pending connection and its add-node menu,
// a library search, the JSON source, the parameters, the function dialogs
// and the empty states.
QList<ScreenEntry> compositionEditorScreens();

} // namespace tavrin
