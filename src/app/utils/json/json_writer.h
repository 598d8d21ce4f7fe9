#pragma once

#include "app/utils/json/json_value.h"

// Writing JSON text (RFC 8259, UTF-8).
namespace tavrin::Json {

// Compact text: no white space; escapes only the quotation mark, the
// backslash and control characters (\b \t \n \f \r, else \u00xx in
// lower-case hex) and lone surrogates (\udxxx); "/" and other non-ASCII
// characters are written as they are, in UTF-8.
QByteArray compact(const JsonValue &value);
// The same text with two-space indentation, one member or element a line,
// a space after each colon; empty arrays and objects stay "[]" and "{}".
QByteArray pretty(const JsonValue &value);

// Appends the compact text of value to out (for writers of frames).
void appendCompact(QByteArray &out, const JsonValue &value);

} // namespace tavrin::Json
