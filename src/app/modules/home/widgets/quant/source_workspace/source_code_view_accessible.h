#pragma once

#include <QString>

namespace tavrin {

class SourceCodeView;

// The code views to assistive tools: an editable, multi-line text whose
// offsets come from the document's line index (`CodeTextOffsets`), so a
// caret move, a paint or a question never counts the characters from the
// document's start. It takes the place of the component's own interface,
// which counts them that way on every paint once it exists. Installed
// once; a view calls it as it is made.
void installSourceCodeViewAccessibility();
// Tells assistive tools, when any listen, where the caret went, and of a
// text inserted or removed at a character offset.
void notifySourceCodeViewCaret(SourceCodeView *view);
void notifySourceCodeViewText(SourceCodeView *view, int offset, const QString &text, bool inserted);

} // namespace tavrin
