#pragma once

#include "app/utils/desktop/shortcuts/desktop_key_chord.h"

#include <QHash>
#include <QString>

namespace tavrin {

class DesktopShortcutBindings;
class DesktopShortcutRegistry;

// Where the keyboard focus is when an application chord is pressed.
enum class ShortcutFocus { none, textField, codeEditor };

// What decides whether an application command may take a key press.
struct ShortcutContext {
    // The shortcut settings are suspended (the settings dialog is open).
    bool suspended = false;
    // The page that binds the shortcuts is the current route (nothing on top).
    bool routeIsCurrent = true;
    // The application is in the foreground.
    bool appActive = true;
    ShortcutFocus focus = ShortcutFocus::none;
    // An input-method composition is running in the focused input.
    bool composing = false;
};

// Whether the command bound to the chord runs; when it does not, the key
// press goes on to the focused view. Inside a text field or code editor
// only Ctrl or Meta chords of keys other than F1 to F24 fire, and none
// while a composition runs.
bool desktopCommandEnabled(const ShortcutContext &context, const DesktopKeyChord &chord);

// The chords of the application commands, in catalogue order, each mapped
// to its command: the user's chords where the bindings hold the command,
// else its defaults. A chord bound twice keeps its first command.
QHash<DesktopKeyChord, QString> applicationChordMap(const DesktopShortcutRegistry &registry,
                                                    const DesktopShortcutBindings &bindings);

} // namespace tavrin
