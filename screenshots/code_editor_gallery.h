#pragma once

#include <QList>

namespace tavrin {

struct ScreenEntry;

// The older Python editor: the strategy's generated code read-only, and a
// sample document with an unsaved edit.
QList<ScreenEntry> codeEditorScreens();

} // namespace tavrin
