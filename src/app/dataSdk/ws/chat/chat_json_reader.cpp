/*
 * Turns loosely typed JSON values into optional C++ values. The readers take a pointer, so the
 * result of a key look-up can be passed straight in, with null standing for an absent key.
 * firstValue picks one value among alias keys, and stringValue, integerValue or parseDate converts
 * it.
 */
#include "app/dataSdk/ws/chat/chat_json_reader.h"

#include "app/data/chat_store/chat_integer.h"
#include "app/dataSdk/models/lenient/lenient_json.h"

#include <cmath>
#include <limits>

namespace tavrin::ChatJsonReader {

std::optional<QString> stringValue(const JsonValue *value)
{
    if (!value)
        return std::nullopt;
    QString text;
    switch (value->type()) {
    case JsonValue::Type::Null:
        return std::nullopt;
    case JsonValue::Type::String:
        text = value->asString();
        break;
    case JsonValue::Type::Number:
        text = value->asNumber().text();
        break;
    case JsonValue::Type::Bool:
        text = value->asBool() ? QStringLiteral("true") : QStringLiteral("false");
        break;
    default:
        text = QString::fromUtf8(Json::compact(*value));
        break;
    }
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

const JsonValue *firstValue(const JsonObject &map, const QStringList &keys)
{
    for (const QString &key : keys) {
        const JsonValue *value = map.find(key);
        if (value && !value->isNull())
            return value;
    }
    return nullptr;
}

std::optional<QString> firstString(const JsonObject &map, const QStringList &keys)
{
    const JsonValue *value = firstValue(map, keys);
    // An empty text also ends the search, because firstValue passes over only absent keys and
    // nulls: with text empty and body holding hi, the keys text, body give none.
    if (!value || value->isObject() || value->isArray())
        return std::nullopt;
    return stringValue(value);
}

std::optional<qint64> integerValue(const JsonValue *value)
{
    if (!value)
        return std::nullopt;
    if (value->isNumber()) {
        // Whole numbers do not go through double, which would round ids above 2^53.
        if (value->isInteger())
            return value->asNumber().toInt64();
        const double cut = std::trunc(value->asNumber().toDouble());
        // The bound lies just below 2^63, about 9.22e18, so the cast cannot overflow; NaN and
        // infinity are refused too. 2.9 gives 2 and -2.9 gives -2.
        if (!std::isfinite(cut) || std::fabs(cut) >= 9.2e18)
            return std::nullopt;
        return qint64(cut);
    }
    if (value->isString())
        return parseChatInteger(value->asString());
    return std::nullopt;
}

std::optional<JsonObject> tryDecodeMap(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    const std::optional<JsonValue> decoded = LenientJson::decode(*text);
    if (!decoded || !decoded->isObject())
        return std::nullopt;
    return decoded->asObject();
}

QList<JsonObject> attachmentList(const JsonValue *value)
{
    QList<JsonObject> list;
    if (!value || !value->isArray())
        return list;
    for (const JsonValue &element : value->asArray()) {
        if (element.isObject())
            list.append(element.asObject());
    }
    return list;
}

std::optional<QDateTime> parseDate(const JsonValue *value)
{
    if (!value || value->isNull())
        return std::nullopt;
    if (value->isNumber() || value->isString()) {
        // A text is tried as a count first, so 2024 as text means seconds and not a year. Only a
        // text that is no integer goes on to the ISO reader.
        if (const std::optional<qint64> count = integerValue(value)) {
            // 1700000000 has ten digits and becomes 1700000000000, while 10000000000 is taken as
            // milliseconds already. Counts that get multiplied are below that bound, so the
            // product cannot overflow.
            const bool milliseconds = *count >= 10'000'000'000LL || *count <= -10'000'000'000LL;
            return LenientJson::fromEpochMs(milliseconds ? *count : *count * 1000);
        }
    }
    if (value->isString() && !value->asString().isEmpty())
        return LenientJson::fromIsoText(value->asString());
    return std::nullopt;
}

} // namespace tavrin::ChatJsonReader
