#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tavrin {

// Persistent values of the quant core are JSON values without floating
// point: null, booleans, integers within +-(2^53 - 1), texts (UTF-16 code
// units), lists and insertion-ordered maps. Their identity is the SHA-256
// of one canonical text, so two values are the same persisted value exactly
// when their canonical texts are equal. Every function below that takes a
// value refuses anything else (a number of decimal kind such as 1.0 or
// 1e3, an integer beyond the range) with FormatException "Persistent values
// must be interoperable JSON without floats", and returns nothing partial.

// The canonical text: no white space, map keys sorted by Unicode code
// point, every code unit outside printable ASCII escaped as \u and four
// lower-case hex digits (\b \t \n \f \r \" \\ for those characters). The
// text is printable ASCII, so its UTF-8 encoding is the text itself. A
// value made from a JsonFragment is taken to hold its canonical text
// (written by these functions or a writer of the same bytes) and is
// written as it stands, unchecked.
QString quantCanonical(const JsonValue &value);
// The same canonical text as its (ASCII) UTF-8 bytes, for digests and files.
QByteArray quantCanonicalUtf8(const JsonValue &value);
// The same bytes written at the end of out, in its spare room while it
// lasts. On a refusal out keeps its old bytes.
void quantAppendCanonicalUtf8(QByteArray &out, const JsonValue &value);
// The length of the canonical text, found without writing it.
qsizetype quantCanonicalSize(const JsonValue &value);

// SHA-256 of the bytes as 64 lower-case hexadecimal digits.
QString quantSha256(QByteArrayView bytes);

// quantSha256 of the canonical text.
QString quantDigest(const JsonValue &value);

// A copy of a persistent value, checked like quantCanonical checks it. The
// copy shares only immutable storage with the source: changing either one
// never shows in the other, and map keys keep the source's order.
JsonValue quantJsonClone(const JsonValue &value);

} // namespace tavrin
