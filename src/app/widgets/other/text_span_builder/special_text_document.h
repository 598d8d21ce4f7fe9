#pragma once

#include "app/utils/text_spans/special_text_span.h"

#include <QColor>
#include <QString>
#include <QTextCharFormat>

class QTextCursor;
class QTextDocument;

namespace tavrin {

// Writing the pieces of a chat text into a rich-text document, and reading
// the raw text back: plain pieces in the base format, links in the base
// format recoloured to the link blue and carrying their address, mentions
// as chips (MentionChipObject).
namespace SpecialTextDocument {

// The links' blue: the same in both themes.
QColor linkColor();

// Inserts the pieces at the cursor. nextChipId numbers the chips and is
// advanced past the ones written.
void insertSpans(QTextCursor &cursor, const SpecialTextSpans &spans, const QTextCharFormat &base, int &nextChipId);

// The text the document stands for: each chip gives back its raw mention.
QString rawText(const QTextDocument &document);
// The same for the characters from `from` to `to` (document positions).
QString rawText(const QTextDocument &document, int from, int to);

} // namespace SpecialTextDocument

} // namespace tavrin
