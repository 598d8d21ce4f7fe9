#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin::Json {

// Appends the two-space text of value to out (the form of pretty()).
// Writers of texts of megabytes reserve room in out first, so that the
// text is not moved as it grows.
void appendPretty(QByteArray &out, const JsonValue &value);

} // namespace tavrin::Json
