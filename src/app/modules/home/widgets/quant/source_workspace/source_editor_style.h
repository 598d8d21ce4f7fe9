#pragma once

#include <QString>

namespace tavrin {

class SourceCodeView;

// The source workspace's code view of one file: the highlighting mode its
// path ending chooses (Python, YAML, Markdown, else plain text) in the
// workspace's theme of the current scheme, the monospace font at the given
// size with line height 1.6, and the line-number gutter one size smaller in
// the muted colour, the caret's line number in the blue accent.
void styleSourceEditor(SourceCodeView &editor, const QString &path, double fontSize);

} // namespace tavrin
