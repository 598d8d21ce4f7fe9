/*
 * Decides whether an application shortcut may take a key press, and builds the table that maps
 * chords to command ids.
 */
#include "app/modules/home/controllers/desktop_shortcut_gate.h"

#include "app/utils/desktop/shortcuts/desktop_logical_key.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_bindings.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_registry.h"

namespace tavrin {

namespace {

bool isFunctionKey(quint64 key)
{
    return key >= DesktopLogicalKey::function(1) && key <= DesktopLogicalKey::function(24);
}

} // namespace

bool desktopCommandEnabled(const ShortcutContext &context, const DesktopKeyChord &chord)
{
    if (context.suspended || !context.routeIsCurrent || !context.appActive)
        return false;
    // With no input focused any chord may run, even a plain key, and the composing flag is not
    // consulted.
    if (context.focus == ShortcutFocus::none)
        return true;
    if (context.composing)
        return false;
    // In an input Ctrl+K runs, but K alone and Ctrl+F5 are left to the input.
    return !isFunctionKey(chord.key()) && (chord.control() || chord.meta());
}

QHash<DesktopKeyChord, QString> applicationChordMap(const DesktopShortcutRegistry &registry,
                                                    const DesktopShortcutBindings &bindings)
{
    QHash<DesktopKeyChord, QString> map;
    for (const DesktopShortcutCommand &command : registry.commands()) {
        if (command.scope != DesktopShortcutScope::application)
            continue;
        // The first command to claim a chord keeps it, so the registry's order settles conflicts.
        for (const DesktopKeyChord &chord : registry.bindings(command.id, bindings))
            if (!map.contains(chord))
                map.insert(chord, command.id);
    }
    return map;
}

} // namespace tavrin
