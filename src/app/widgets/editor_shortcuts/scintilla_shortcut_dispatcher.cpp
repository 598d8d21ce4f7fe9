#include "app/widgets/editor_shortcuts/scintilla_shortcut_dispatcher.h"

#include "app/widgets/editor_shortcuts/editor_shortcut_owner.h"
#include "app/widgets/editor_shortcuts/scintilla_editor_commands.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QKeyEvent>

#include <algorithm>

namespace tavrin {

namespace {

bool isWordDeletion(const QString &operation)
{
    return operation.startsWith(QStringLiteral("wordDelete"));
}

} // namespace

ScintillaShortcutDispatcher::ScintillaShortcutDispatcher(QsciScintilla &editor,
                                                         const DesktopEditorShortcutBuilder &builder,
                                                         EditorShortcutOwner &owner)
    : QObject(&editor), editor_(editor), owner_(owner)
{
    for (const QString &operation : builder.operations())
        bindings_.append({operation, builder.activators(operation)});
    // Ctrl+Delete and Ctrl+Backspace are defaults of both a word and a line
    // deletion on Windows; the word wins, as in the platform's text fields.
    std::stable_partition(bindings_.begin(), bindings_.end(),
                          [](const Binding &binding) { return isWordDeletion(binding.operation); });
    // Both the command set (which QScintilla asks before it claims a key
    // from the window's shortcuts) and Scintilla's own key map.
    editor_.standardCommands()->clearKeys();
    editor_.standardCommands()->clearAlternateKeys();
    editor_.SendScintilla(QsciScintillaBase::SCI_CLEARALLCMDKEYS);
    editor_.installEventFilter(this);
}

const ScintillaShortcutDispatcher::Binding *ScintillaShortcutDispatcher::match(const QKeyEvent &event) const
{
    for (const Binding &binding : bindings_) {
        const auto accepts = [&event](const auto &activator) { return activator->accepts(event); };
        if (std::any_of(binding.activators.begin(), binding.activators.end(), accepts))
            return &binding;
    }
    return nullptr;
}

bool ScintillaShortcutDispatcher::run(const Binding &binding)
{
    if (ScintillaEditorCommands::run(editor_, binding.operation))
        return true;
    return owner_.runEditorCommand(QStringLiteral("editor.") + binding.operation);
}

bool ScintillaShortcutDispatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &editor_)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // The editor's keys win over the window's shortcuts while it has
        // the focus: the override asks for the key-down that follows. A
        // held chord stays the editor's even where its operation ignores
        // the repeats.
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeyEvent press(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), false, key->count());
        if (!match(press))
            return false;
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const Binding *binding = match(*static_cast<QKeyEvent *>(event));
    return binding && run(*binding);
}

} // namespace tavrin
