#pragma once

#include <QStringView>

class QsciScintilla;

namespace tavrin {

// The code editor's operations that QScintilla carries out itself, by
// operation name ("cursorMoveUp", "lineDelete", ...).
class ScintillaEditorCommands {
public:
    // Runs the operation on the editor; false when QScintilla has no
    // command for it (the editor's owner does those).
    static bool run(QsciScintilla &editor, QStringView operation);

    ScintillaEditorCommands() = delete;
};

} // namespace tavrin
