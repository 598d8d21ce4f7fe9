#pragma once

#include "app/widgets/editor_shortcuts/desktop_editor_shortcut_builder.h"

#include <QList>
#include <QObject>
#include <QString>

class QKeyEvent;
class QsciScintilla;

namespace tavrin {

class EditorShortcutOwner;

// Gives a QScintilla editor the keys of the shortcut catalogue: QScintilla's
// own key map is cleared (its defaults differ: Ctrl+D would duplicate a
// line, Ctrl+L cut one), and each key-down of the editor is matched against
// the builder's activators; the first operation that accepts it runs,
// QScintilla's command or the owner's. Keys that no operation takes reach
// QScintilla, which then only types text. Lives as the editor's child.
class ScintillaShortcutDispatcher final : public QObject {
public:
    // The owner must outlive the editor.
    ScintillaShortcutDispatcher(QsciScintilla &editor, const DesktopEditorShortcutBuilder &builder,
                                EditorShortcutOwner &owner);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Binding {
        QString operation;
        DesktopEditorShortcutBuilder::Activators activators;
    };

    const Binding *match(const QKeyEvent &event) const;
    bool run(const Binding &binding);

    QsciScintilla &editor_;
    EditorShortcutOwner &owner_;
    QList<Binding> bindings_;
};

} // namespace tavrin
