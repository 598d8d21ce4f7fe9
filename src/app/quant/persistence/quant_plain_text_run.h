#pragma once

#include <QtGlobal>

namespace tavrin {

// The first byte from p on (before end) that a canonical JSON text does not
// hold as itself inside a string: a quote, a backslash, a control or any
// byte outside printable ASCII; end when there is none. The readers of
// canonical texts skip a string's plain units with it, sixteen at a time
// where the processor has the instructions for it.
const char *quantPlainTextRunEnd(const char *p, const char *end) noexcept;

// The size units of a text written at out as the canonical writer writes
// them inside quotes, when every one stands for itself there (printable
// ASCII but the quote and the backslash): true then; false, with out's
// size bytes left undefined, for any other text. Eight units at a time
// where the processor has the instructions for it.
bool quantWritePlainText(char *out, const char16_t *units, qsizetype size) noexcept;

} // namespace tavrin
