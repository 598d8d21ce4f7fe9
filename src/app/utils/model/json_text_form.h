#pragma once

#include <QString>

namespace tavrin {

class JsonValue;

// The text form of a JSON value, as the "text" fields of the models read it:
// a string unchanged, a number as the exact text it was written with (5
// gives "5", 1.50 gives "1.50"), a boolean as "true" or "false", null as
// "null". An array or an object gives its compact JSON text; no model
// relies on that form, it only keeps the reading total.
QString jsonTextForm(const JsonValue &value);

} // namespace tavrin
