#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The text form of a record's value: a text as it is, null as empty, any
// other value as its compact JSON.
QString replayJsonText(const JsonValue &value);

// An integer value of a record that fits an int, else nothing.
std::optional<int> replayJsonInt(const JsonValue &value);

// The member's value, or nullptr when the key is absent, looked up first
// where the key stood in the map before (the maps of one writer keep one
// key order, so a long run of records costs one comparison a key).
const JsonValue *replayMember(const JsonObject &map, QStringView key, qsizetype &hint);

} // namespace tavrin
