#pragma once

#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

#include <optional>
#include <type_traits>

namespace tavrin {

// Throws FormatException `data: expected <expected>, found <the value>`.
[[noreturn]] void throwDataTypeError(QStringView expected, const JsonValue &value);

// A list of models: each element must be a JSON object, read in order by
// `Item::fromJson`; any other element is a type failure.
template <typename Item>
QList<Item> modelList(const JsonArray &array)
{
    QList<Item> items;
    items.reserve(array.size());
    for (const JsonValue &element : array) {
        if (!element.isObject())
            throwDataTypeError(u"list of objects", element);
        items.append(Item::fromJson(element.asObject()));
    }
    return items;
}

// How the generic holders (envelopes, pages, per-currency and per-market
// values) take a raw JSON value as their type T when no decoder is given,
// and write a T back. A raw value of another JSON type is a type failure;
// a model type is never taken from a raw value (it needs its decoder) and
// is written by its `toJson`. JSON values are written unchanged.
template <typename T>
struct JsonData {
    static T from(const JsonValue &value) { throwDataTypeError(u"a decoded model", value); }
    static JsonValue to(const T &value) { return value.toJson(); }
};

template <>
struct JsonData<JsonValue> {
    static JsonValue from(const JsonValue &value) { return value; }
    static JsonValue to(const JsonValue &value) { return value; }
};

template <>
struct JsonData<bool> {
    static bool from(const JsonValue &value)
    {
        if (!value.isBool())
            throwDataTypeError(u"bool", value);
        return value.asBool();
    }
    static JsonValue to(bool value) { return value; }
};

template <>
struct JsonData<QString> {
    static QString from(const JsonValue &value)
    {
        if (!value.isString())
            throwDataTypeError(u"text", value);
        return value.asString();
    }
    static JsonValue to(const QString &value) { return value; }
};

template <>
struct JsonData<qint64> {
    static qint64 from(const JsonValue &value)
    {
        const std::optional<qint64> integer = value.isInteger() ? value.asNumber().toInt64() : std::nullopt;
        if (!integer)
            throwDataTypeError(u"int", value);
        return *integer;
    }
    static JsonValue to(qint64 value) { return value; }
};

template <>
struct JsonData<JsonObject> {
    static JsonObject from(const JsonValue &value)
    {
        if (!value.isObject())
            throwDataTypeError(u"map", value);
        return value.asObject();
    }
    static JsonValue to(const JsonObject &value) { return value; }
};

template <>
struct JsonData<JsonArray> {
    static JsonArray from(const JsonValue &value)
    {
        if (!value.isArray())
            throwDataTypeError(u"list", value);
        return value.asArray();
    }
    static JsonValue to(const JsonArray &value) { return value; }
};

// Null is accepted only where T is optional.
template <typename U>
struct JsonData<std::optional<U>> {
    static std::optional<U> from(const JsonValue &value)
    {
        if (value.isNull())
            return std::nullopt;
        return JsonData<U>::from(value);
    }
    static JsonValue to(const std::optional<U> &value) { return value ? JsonData<U>::to(*value) : JsonValue(); }
};

// A list is read by a list decoder; a raw JSON list is not a typed list.
template <typename U>
struct JsonData<QList<U>> {
    static QList<U> from(const JsonValue &value) { throwDataTypeError(u"a decoded list", value); }
    static JsonValue to(const QList<U> &value)
    {
        JsonArray array;
        array.reserve(value.size());
        for (const U &item : value)
            array.append(JsonData<U>::to(item));
        return array;
    }
};

} // namespace tavrin
