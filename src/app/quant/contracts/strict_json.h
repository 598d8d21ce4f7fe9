#pragma once

#include "app/utils/json/json_value.h"

#include <QStringView>

namespace tavrin {

// Reads the one JSON document that the whole text holds, for every document
// the quant side loads from disk or from a peer. Standard JSON (RFC 8259)
// with nothing a lenient reader would let through: a key twice in one
// object (also when written once with escapes), an integer beyond
// +-(2^53 - 1), a number that overflows (1e999), anything after the
// document, white space other than space, tab, line feed and carriage
// return (a byte-order mark, a no-break space), and nesting deeper than
// kQuantJsonMaxDepth arrays and objects. These fail with FormatException
// "Invalid or duplicate JSON"; a string or scalar that is not valid JSON
// fails with the message of the standard decoder (Json::parse).
//
// Numbers with a fraction or an exponent are returned as numbers of decimal
// kind (the exact text); the persistence functions and the contract schema
// refuse them where a value is persisted or a contract forbids them.
JsonValue decodeQuantJson(QStringView text);

// Arrays and objects nested deeper than this are refused, so that hostile
// files and peers cannot exhaust the stack.
inline constexpr int kQuantJsonMaxDepth = 512;

} // namespace tavrin
