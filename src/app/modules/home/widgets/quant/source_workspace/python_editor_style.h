#pragma once

class QsciScintilla;

namespace tavrin {

// The code view of Python sources: its lexer in the editor's colours, the
// monospace font at the size given, line numbers and the current line.
void stylePythonEditor(QsciScintilla &editor, int fontSize);

} // namespace tavrin
