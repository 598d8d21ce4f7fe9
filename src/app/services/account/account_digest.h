#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The lower-case hexadecimal SHA-256 of the UTF-8 bytes of the compact JSON
// text of value: the form of account namespaces and session stamps.
QString accountDigest(const JsonValue &value);

} // namespace tavrin
