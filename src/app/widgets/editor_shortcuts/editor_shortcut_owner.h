#pragma once

#include <QString>

namespace tavrin {

// What the owner of a code editor does for the operations the editor
// component has no command for: saving, the find bar and its toggles,
// replacing, comments and closing the find bar.
class EditorShortcutOwner {
public:
    virtual ~EditorShortcutOwner() = default;
    // Runs the command ("editor.save", "editor.find", ...); false when it
    // has nothing to do now (Escape without a find bar), so that the key
    // goes on to the widgets around the editor.
    virtual bool runEditorCommand(const QString &commandId) = 0;
};

} // namespace tavrin
