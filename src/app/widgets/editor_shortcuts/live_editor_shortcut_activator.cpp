/*
 * Decides at each key event whether one editor operation accepts it, from the user's entry in the
 * live settings or, without one, from the defaults given at construction.
 */
#include "app/widgets/editor_shortcuts/live_editor_shortcut_activator.h"

#include "app/utils/desktop/shortcuts/desktop_key_activator.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_settings.h"

#include <algorithm>

namespace tavrin {

// commandId_ is built from the member, since the parameter has been moved from by then; operation_
// must therefore stay declared before commandId_.
LiveEditorShortcutActivator::LiveEditorShortcutActivator(QString operation, const DesktopShortcutSettings &settings,
                                                         Activators editorDefaults)
    : operation_(std::move(operation)), commandId_(QStringLiteral("editor.") + operation_), settings_(settings),
      editorDefaults_(std::move(editorDefaults))
{
}

bool LiveEditorShortcutActivator::accepts(const QKeyEvent &event) const
{
    // While any suspension is held, neither the user's chords nor the defaults fire.
    if (settings_.suspensions() > 0)
        return false;
    const QList<DesktopKeyChord> *entry = settings_.value().value().find(commandId_);
    // An entry without chords is still an entry: it accepts nothing and does not fall back to the
    // defaults.
    if (!entry) {
        return std::any_of(editorDefaults_.begin(), editorDefaults_.end(),
                           [&event](const auto &activator) { return activator->accepts(event); });
    }
    // The user's chords ignore key repeats: a held chord acts once.
    return std::any_of(entry->begin(), entry->end(),
                       [&event](const DesktopKeyChord &chord) { return chord.activator().accepts(event); });
}

} // namespace tavrin
