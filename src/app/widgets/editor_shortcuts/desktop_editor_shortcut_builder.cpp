/*
 * Turns the catalogue's "editor." commands into key activators, where an operation is the command
 * id without that prefix. A customizable operation gets one live activator that carries the
 * defaults as its fallback; the others get the defaults themselves.
 */
#include "app/widgets/editor_shortcuts/desktop_editor_shortcut_builder.h"

#include "app/utils/desktop/shortcuts/desktop_key_activator.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_settings.h"
#include "app/widgets/editor_shortcuts/live_editor_shortcut_activator.h"

namespace tavrin {

namespace {

constexpr QStringView editorPrefix = u"editor.";

QString commandId(QStringView operation)
{
    return editorPrefix.toString().append(operation);
}

} // namespace

// Only a reference is kept, and activators() passes it on, so the settings must outlive both this
// builder and the live activators it made.
DesktopEditorShortcutBuilder::DesktopEditorShortcutBuilder(const DesktopShortcutSettings &settings)
    : settings_(settings)
{
}

QStringList DesktopEditorShortcutBuilder::operations() const
{
    QStringList names;
    for (const DesktopShortcutCommand &command : settings_.registry().commands()) {
        // "editor.save" is listed as "save"; commandId() puts the prefix back for lookups in the
        // registry.
        if (command.id.startsWith(editorPrefix))
            names.append(command.id.mid(editorPrefix.size()));
    }
    return names;
}

DesktopEditorShortcutBuilder::Activators DesktopEditorShortcutBuilder::editorDefaults(QStringView operation) const
{
    Activators activators;
    for (const DesktopKeyChord &chord : settings_.registry().command(commandId(operation)).defaults)
        activators.append(std::make_shared<DesktopKeyActivator>(chord, DesktopKeyActivator::Repeats::accepted));
    return activators;
}

DesktopEditorShortcutBuilder::Activators DesktopEditorShortcutBuilder::activators(QStringView operation) const
{
    if (!settings_.registry().command(commandId(operation)).customizable)
        return editorDefaults(operation);
    return {std::make_shared<LiveEditorShortcutActivator>(operation.toString(), settings_, editorDefaults(operation))};
}

} // namespace tavrin
