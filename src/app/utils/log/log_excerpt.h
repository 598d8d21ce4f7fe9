#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tavrin {

// How much of an outside text (a frame, an answer, a refused value) a log
// line or a refusal quotes: enough to recognise it, never so much that a
// hostile peer can fill the log or the answer with its own bytes.
inline constexpr qsizetype kLogExcerptLength = 300;

// The text itself when it is short enough; otherwise its first
// kLogExcerptLength characters (never half a surrogate pair), "..." and the
// full length, as in "abc... (1048576 characters)".
QString logExcerpt(QStringView text, qsizetype limit = kLogExcerptLength);
// The same for Latin-1 bytes, decoding only what is quoted.
QString logExcerptOfLatin1(QByteArrayView text, qsizetype limit = kLogExcerptLength);

} // namespace tavrin
