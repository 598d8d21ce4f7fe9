#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

// When two numbers count as equal; readers differ (the exact text, the
// value whatever its kind, only integers of some range).
using JsonNumbersEqual = bool (*)(const JsonNumber &a, const JsonNumber &b);

// Structural equality of two values: the same type; objects with the same
// keys, in any order, and equal values under each; arrays with equal
// elements in order; equal texts and booleans; nulls; numbers as the rule
// says. (JsonValue's own == keeps key order and compares number texts.)
bool jsonDeepEqual(const JsonValue &a, const JsonValue &b, JsonNumbersEqual numbersEqual);

} // namespace tavrin
