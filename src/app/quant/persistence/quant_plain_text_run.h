#pragma once

namespace tavrin {

// The first byte from p on (before end) that a canonical JSON text does not
// hold as itself inside a string: a quote, a backslash, a control or any
// byte outside printable ASCII; end when there is none. The readers of
// canonical texts skip a string's plain units with it, sixteen at a time
// where the processor has the instructions for it.
const char *quantPlainTextRunEnd(const char *p, const char *end) noexcept;

} // namespace tavrin
