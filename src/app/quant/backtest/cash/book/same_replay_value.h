#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

// Structural equality of two staged values, as the journal's verification
// compares a recorded operation's outcome with the same operation staged
// again: maps with the same entries in any key order, lists with equal
// elements in order, equal texts, booleans and nulls, and equal integers
// within +-(2^53 - 1). Anything else, numbers with a fraction or an
// exponent included, is unequal.
bool sameReplayValue(const JsonValue &a, const JsonValue &b);

} // namespace tavrin
