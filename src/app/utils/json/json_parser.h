#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

struct JsonParseOptions {
    // Arrays and objects nested deeper than this fail the parse, so that
    // hostile input cannot exhaust memory or the stack.
    int maxDepth = 512;
    // Input longer than this many bytes fails the parse before any work.
    qsizetype maxBytes = qsizetype(256) * 1024 * 1024;
};

// Reading JSON text (RFC 8259, UTF-8).
namespace Json {

// Parses one JSON text (surrounding white space allowed). Throws
// FormatException with a clear message and the byte offset of the fault
// for malformed input, invalid UTF-8, a nesting or size limit. A key that
// occurs twice keeps the place of its first occurrence and the value of
// its last.
JsonValue parse(QByteArrayView utf8, const JsonParseOptions &options = {});
// The same for text already decoded; offsets then count UTF-16 code units,
// and a lone surrogate in the text (not in a \u escape) is a fault.
JsonValue parse(QStringView text, const JsonParseOptions &options = {});

} // namespace Json

} // namespace tavrin
