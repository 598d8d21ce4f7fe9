#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// Typed reading of one stored value. Nothing stored (or a stored JSON null)
// gives no value; a value of another JSON type throws FormatException naming
// the key, since every key is written with one type only.
//
// Supported types: JsonValue (any value), QString (a JSON string), bool,
// qint64 and int (an integer number that fits), double (any number, as the
// nearest double), JsonNumber, JsonObject, JsonArray.
template <typename T>
std::optional<T> storedValueAs(const QString &key, const std::optional<JsonValue> &value);

template <>
std::optional<JsonValue> storedValueAs<JsonValue>(const QString &key, const std::optional<JsonValue> &value);
template <>
std::optional<QString> storedValueAs<QString>(const QString &key, const std::optional<JsonValue> &value);
template <>
std::optional<bool> storedValueAs<bool>(const QString &key, const std::optional<JsonValue> &value);
template <>
std::optional<qint64> storedValueAs<qint64>(const QString &key, const std::optional<JsonValue> &value);
template <>
std::optional<int> storedValueAs<int>(const QString &key, const std::optional<JsonValue> &value);
template <>
std::optional<double> storedValueAs<double>(const QString &key, const std::optional<JsonValue> &value);
template <>
std::optional<JsonNumber> storedValueAs<JsonNumber>(const QString &key, const std::optional<JsonValue> &value);
template <>
std::optional<JsonObject> storedValueAs<JsonObject>(const QString &key, const std::optional<JsonValue> &value);
template <>
std::optional<JsonArray> storedValueAs<JsonArray>(const QString &key, const std::optional<JsonValue> &value);

} // namespace tavrin
