#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

// A persistent value as reading back its canonical text gives it
// (decodeQuantJson(quantCanonical(value))): every map's keys in canonical
// order, every number in its canonical text, the same refusals. It is made
// without the text: a list or map that already is in that form is handed
// on as it is (its storage shared, copy on write), and only the maps out
// of order are built anew. A value only the text can tell about (a
// surrogate code unit, a key twice in one map, nesting as deep as the
// strict reader's limit) takes the way through the text.
JsonValue quantCanonicalCopy(const JsonValue &value);
JsonObject quantCanonicalCopy(const JsonObject &map);

} // namespace tavrin
