#pragma once

#include <QString>

namespace tavrin {

// Turns the line-break spellings of stored post bodies into line feeds:
// the escaped "\r\n", "\n" and "\r" (backslash and letter), a real CR LF, a
// lone CR and "/n", in that order, so an escaped "\r\n" is one break.
QString normalizeRenderedLineBreaks(QString text);

} // namespace tavrin
