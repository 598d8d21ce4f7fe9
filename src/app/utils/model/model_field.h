#pragma once

#include "app/utils/json/json_value.h"
#include "app/utils/model/utc_str_to_local.h"

#include <QStringView>

#include <optional>
#include <type_traits>
#include <utility>

namespace tavrin {

// What a model reader found for one field: the first value that is present
// and not null among the main key and its aliases.
struct FieldLookup {
    QStringView key;            // the main key, named in failure messages
    QStringView expected;       // the field's type word, named in messages
    const JsonValue *value = nullptr; // nullptr: the field has no value
    bool present = false;       // some key was present (holding null when value is nullptr)
    const NowSource *now = nullptr;
};

// A short description of a JSON value for failure messages: its type, with
// the (shortened) text of a number or a string.
QString describeJson(const JsonValue &value);

// Throws FormatException `"key": expected <expected>, found <found>`; the
// found part describes the field's value when not given.
[[noreturn]] void throwFieldError(const FieldLookup &field, QStringView expected, const QString &found);
[[noreturn]] void throwFieldTypeError(const FieldLookup &field);

// The element at index of an array field that must hold objects only.
const JsonObject &objectElement(const FieldLookup &field, const JsonArray &array, qsizetype index);

// One field being read, converted when it is taken, so that the notes of
// the field's row can be added first:
//   .id = r.integer(u"id")                               optional
//   .code = r.integer(u"code").integerOnly().required()  "required, integer only"
//   .count = r.integer(u"count").orDefault(0)            "default 0"
// Take it within the expression that made it: it refers to its reader.
template <typename T>
class [[nodiscard]] ModelField {
public:
    using Convert = T (*)(const JsonValue &, const FieldLookup &);

    ModelField(FieldLookup lookup, Convert convert) : lookup_(lookup), convert_(convert) {}

    // "string only": a value that is not a JSON string is a type error.
    ModelField stringOnly() &&
    {
        stringOnly_ = true;
        return std::move(*this);
    }
    // "integer only": a value that is not a JSON integer is a type error.
    ModelField integerOnly() &&
    {
        integerOnly_ = true;
        return std::move(*this);
    }

    operator std::optional<T>() && { return take(); }
    // The value decoded into a type of its own (a price, an id, an enum
    // member), made by that type's explicit constructor, so the model
    // holds the typed value from the moment it is read.
    template <typename U>
        requires(!std::is_same_v<U, T> && std::is_constructible_v<U, T> && !std::is_convertible_v<T, U>)
    operator std::optional<U>() &&
    {
        std::optional<T> value = take();
        if (!value)
            return std::nullopt;
        return U(std::move(*value));
    }
    // "required": no value is a type error.
    T required() &&
    {
        if (!lookup_.value)
            throwFieldError(lookup_, lookup_.expected,
                            lookup_.present ? QStringLiteral("null") : QStringLiteral("nothing"));
        return *take();
    }
    // "default": the value held when the field gives none.
    T orDefault(T fallback) &&
    {
        std::optional<T> value = take();
        return value ? std::move(*value) : std::move(fallback);
    }

private:
    std::optional<T> take()
    {
        if (!lookup_.value)
            return std::nullopt;
        if (stringOnly_ && !lookup_.value->isString())
            throwFieldError(lookup_, u"string", describeJson(*lookup_.value));
        if (integerOnly_ && !lookup_.value->isInteger())
            throwFieldError(lookup_, u"integer", describeJson(*lookup_.value));
        return convert_(*lookup_.value, lookup_);
    }

    FieldLookup lookup_;
    Convert convert_;
    bool stringOnly_ = false;
    bool integerOnly_ = false;
};

} // namespace tavrin
