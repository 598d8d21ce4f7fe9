#pragma once

#include "app/utils/json/json_value.h"

#include <QStringView>

namespace tavrin {

// The default bound of zivJson: 128 MiB of UTF-8.
inline constexpr qsizetype kZivJsonMaxBytes = 134217728;
// The most levels of nested objects and arrays, the outer object counted.
inline constexpr int kZivJsonMaxDepth = 40;

// Reads one JSON object that the engine wrote (or that travels to it).
// Refuses, before decoding: a text whose UTF-8 is longer than max
// (StateError "记录超出大小限制"), nesting deeper than kZivJsonMaxDepth
// (StateError "JSON 嵌套过深") and a closing bracket without its opening one
// (StateError "JSON 结构错误"); brackets inside strings do not count. Then
// decodes strictly (decodeQuantJson's failures pass through), requires an
// object (StateError "需要 JSON 对象") and a value the canonical writer can
// encode (its FormatException passes through).
JsonObject zivJson(QStringView text, qsizetype max = kZivJsonMaxBytes);

// An independent deep copy of a strict JSON object, through its text and
// zivJson under the default bound: anything else fails as zivJson does.
JsonObject zivCopy(const JsonValue &value);

} // namespace tavrin
