#pragma once

#include "app/utils/json/json_value.h"
#include "app/utils/model/model_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace tavrin {

// The conversions of the readers that accept a value in whatever JSON form
// the server happened to send it. Unlike ModelReader they never fail on a
// value's type: a value they cannot use gives none, and the caller moves on
// to its next key or its default.
class LenientJson {
public:
    // Which texts a flag accepts: always "true"/"1" and "false"/"0", with
    // yesNo also "yes" and "no"; the text is lower-cased, and trimmed first
    // only when trim is set.
    struct FlagWords {
        bool yesNo = false;
        bool trim = false;
    };

    // A whole number: an integer as it is, another number truncated toward
    // zero, a text holding a decimal whole number with an optional sign
    // (surrounding white space allowed). Anything else, and numbers beyond
    // 64 bits, give none.
    static std::optional<qint64> wholeNumber(const JsonValue &value);
    // The whole number under key; an absent key or null gives none.
    static std::optional<qint64> wholeNumberAt(const ModelReader &reader, QStringView key);

    // A flag: a boolean as it is, a number true unless it is zero, a text
    // by its words; anything else gives none.
    static std::optional<bool> flag(const JsonValue &value, FlagWords words);

    // The value that text encodes as JSON, or none when it is no JSON text.
    static std::optional<JsonValue> decode(QStringView text);

    // An epoch count of milliseconds in local time. Throws FormatException
    // beyond the instants a time can hold (100,000,000 days either side of
    // the epoch), which no server sends by mistake.
    static QDateTime fromEpochMs(qint64 ms);
    // A text that is a whole number read as an epoch count: more than 10
    // characters count milliseconds, at most 10 seconds. None when the text
    // is not a whole number; throws like fromEpochMs.
    static std::optional<QDateTime> fromEpochText(QStringView text);
    // An ISO-8601 date-time in local time (a text without a zone is local
    // time already), or none when the text is not one.
    static std::optional<QDateTime> fromIsoText(QStringView text);

    // The list under key with the elements that are not objects dropped; an
    // absent key or null gives an empty list. A value that is not an array
    // is still a type error (FormatException), as for any list field.
    template <typename X>
    static QList<X> objects(const ModelReader &reader, QStringView key);
    // The model under key when it is an object; any other value gives none.
    template <typename X>
    static std::optional<X> modelIfObject(const ModelReader &reader, QStringView key);

private:
    [[noreturn]] static void throwNotAList(QStringView key, const JsonValue &value);
};

template <typename X>
QList<X> LenientJson::objects(const ModelReader &reader, QStringView key)
{
    const std::optional<JsonValue> value = reader.any(key);
    QList<X> items;
    if (!value)
        return items;
    if (!value->isArray())
        throwNotAList(key, *value);
    for (const JsonValue &element : value->asArray()) {
        if (element.isObject())
            items.append(X::fromJson(element.asObject()));
    }
    return items;
}

template <typename X>
std::optional<X> LenientJson::modelIfObject(const ModelReader &reader, QStringView key)
{
    const JsonValue *value = reader.json().find(key);
    if (!value || !value->isObject())
        return std::nullopt;
    return X::fromJson(value->asObject());
}

} // namespace tavrin
