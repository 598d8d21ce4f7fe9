#pragma once

#include <QString>

namespace tavrin {

// Permanent storage for the short texts that recur in every answer and
// frame (keys, "BUY", "USDT"), shared by all threads. A text placed here is
// never freed, so a QString over it needs no reference count: copying and
// destroying one costs no atomic operation, and copies stay valid wherever
// they go. The pool is bounded; once full, texts stay ordinary strings.
namespace JsonTextPool {

// At most this many bytes of text are ever kept.
constexpr qsizetype capacityBytes = qsizetype(4) * 1024 * 1024;

// A string over a permanent copy of the Latin-1 text, or a null QString
// when the pool is full. The copy ends with a zero unit, like a literal.
QString keep(const char *latin1, qsizetype size);
// The same for UTF-16 units (a recurring text with escapes or non-ASCII).
QString keep(const char16_t *units, qsizetype size);

// The bytes the pool holds, counted in whole chunks: never more than
// capacityBytes.
qsizetype usedBytes();

} // namespace JsonTextPool

} // namespace tavrin
