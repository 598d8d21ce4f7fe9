#pragma once

#include "app/utils/desktop/shortcuts/desktop_shortcut_command.h"

#include <QList>

namespace tavrin {

// The fixed list of shortcut commands with their default chords for one
// platform: the nine application commands, the two chart commands, then
// one command per code-editor operation, in the editor's operation order.
class DesktopShortcutCatalogue {
public:
    static QList<DesktopShortcutCommand> commands(bool isMacOS);

    DesktopShortcutCatalogue() = delete;
};

} // namespace tavrin
