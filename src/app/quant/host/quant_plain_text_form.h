#pragma once

#include <QString>

namespace tavrin {

class JsonValue;

// The plain text form of a JSON value as diagnostics print it: a map as
// braces around its pairs "key: value" separated by ", ", a list as
// brackets around its elements separated by ", ", a text as itself, a
// number as its exact text, true, false and null as words. The launch
// diagnostics {"stage": "not_registered"} read "{stage: not_registered}".
QString quantPlainTextForm(const JsonValue &value);

} // namespace tavrin
