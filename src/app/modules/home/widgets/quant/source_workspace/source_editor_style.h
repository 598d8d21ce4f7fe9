#pragma once

#include <QFont>
#include <QList>
#include <QString>

namespace tavrin {

class SourceCodeView;

// The source workspace's code view of one file: the highlighting mode its
// path ending chooses (Python, YAML, Markdown, else plain text) in the
// workspace's theme of the current scheme, the monospace font at the given
// size with line height 1.6, and the line-number gutter one size smaller in
// the muted colour, the caret's line number in the blue accent.
void styleSourceEditor(SourceCodeView &editor, const QString &path, double fontSize);

// The fonts a code view of that size sets its text in: the code, its
// comments in italics, and the gutter's numbers.
QList<QFont> sourceEditorFonts(double fontSize);

} // namespace tavrin
