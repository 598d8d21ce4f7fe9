#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin::test {

// The value at a path such as "/nodes/@fast/settings/type" in a JSON value:
// each segment is an object key or an array index, and "@id" picks the
// array element whose "id" is id. Null when the path leads nowhere.
JsonValue jsonAt(const JsonValue &root, const QString &path);

} // namespace tavrin::test
