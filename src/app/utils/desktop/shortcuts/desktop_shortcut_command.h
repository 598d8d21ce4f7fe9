#pragma once

#include "app/utils/desktop/shortcuts/desktop_key_chord.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_scope.h"

#include <QList>
#include <QString>

namespace tavrin {

// One entry of the shortcut catalogue.
struct DesktopShortcutCommand {
    QString id;    // the key of the bindings document
    QString label; // shown in the shortcut editor and in conflict messages
    QString group; // the title the shortcut editor lists it under
    DesktopShortcutScope scope = DesktopShortcutScope::application;
    QList<DesktopKeyChord> defaults; // may be empty
    bool customizable = false;       // whether a user binding may replace the defaults
};

} // namespace tavrin
