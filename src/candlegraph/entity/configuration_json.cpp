/*
 * Converts between stored JSON members and the typed fields of indicator configurations. Most
 * readers go through present, which folds null into missing, then check the type and hand any
 * mismatch to fail, which throws. Lists are all or nothing: one bad element rejects the whole
 * member. The writers at the end produce forms that the readers accept again.
 */
#include "candlegraph/entity/configuration_json.h"

#include "app/utils/errors/exceptions.h"

#include <cmath>
#include <limits>

namespace tavrin {
namespace {

// The member's value, or nullptr when it is missing or null.
const JsonValue *present(const JsonObject &json, QStringView key)
{
    const JsonValue *value = json.find(key);
    return value && !value->isNull() ? value : nullptr;
}

std::optional<quint32> colorOf(const JsonValue &value)
{
    if (!value.isInteger())
        return std::nullopt;
    // The number is taken as 64 bits because an opaque colour exceeds the signed 32-bit range:
    // 0xFF55B8F3 is 4283807987. The limits are checked before narrowing, so -1 or 4294967296 is
    // refused instead of wrapping to another colour.
    const std::optional<qint64> number = value.asNumber().toInt64();
    if (!number || *number < 0 || *number > qint64(std::numeric_limits<quint32>::max()))
        return std::nullopt;
    return quint32(*number);
}

} // namespace

void ConfigurationJson::fail(QStringView key, QStringView expected)
{
    // Both texts are filled in by one arg call, so a "%2" inside a key is not replaced. For "id"
    // the message ends in "id" must be a text.
    throw FormatException(QStringLiteral("indicator configuration: \"%1\" must be %2").arg(key, expected));
}

const JsonObject &ConfigurationJson::object(const JsonValue &json)
{
    if (!json.isObject())
        throw FormatException(QStringLiteral("indicator configuration: expected a map"));
    // The result refers into json, which has to outlive it.
    return json.asObject();
}

QString ConfigurationJson::text(const JsonObject &json, QStringView key)
{
    // There is no default here, so a missing or null member fails just like one of the wrong type.
    if (const JsonValue *value = json.find(key); value && value->isString())
        return value->asString();
    // fail never returns, which is why no return statement follows.
    fail(key, u"a text");
}

IndicatorTextMap ConfigurationJson::textMap(const JsonObject &json, QStringView key)
{
    const JsonValue *value = present(json, key);
    if (!value)
        return {};
    // A value that is no object and an object holding a non-text both end as an empty optional, so
    // one check below covers the two.
    std::optional<IndicatorTextMap> map = value->isObject() ? IndicatorTextMap::fromJson(value->asObject()) : std::nullopt;
    if (!map)
        fail(key, u"a map of texts");
    return std::move(*map);
}

QStringList ConfigurationJson::textList(const JsonObject &json, QStringView key)
{
    const JsonValue *value = present(json, key);
    if (!value)
        return {};
    if (!value->isArray())
        fail(key, u"a list of texts");
    QStringList texts;
    texts.reserve(value->asArray().size());
    for (const JsonValue &element : value->asArray()) {
        if (!element.isString())
            fail(key, u"a list of texts");
        texts.append(element.asString());
    }
    return texts;
}

std::optional<quint32> ConfigurationJson::color(const JsonObject &json, QStringView key)
{
    const JsonValue *value = present(json, key);
    if (!value)
        return std::nullopt;
    const std::optional<quint32> color = colorOf(*value);
    if (!color)
        fail(key, u"a 32-bit colour integer");
    return color;
}

std::optional<QList<quint32>> ConfigurationJson::colorList(const JsonObject &json, QStringView key)
{
    const JsonValue *value = present(json, key);
    // Missing and empty differ here: no member gives nothing, while [] gives a list without
    // colours.
    if (!value)
        return std::nullopt;
    if (!value->isArray())
        fail(key, u"a list of 32-bit colour integers");
    QList<quint32> colors;
    colors.reserve(value->asArray().size());
    for (const JsonValue &element : value->asArray()) {
        const std::optional<quint32> color = colorOf(element);
        if (!color)
            fail(key, u"a list of 32-bit colour integers");
        colors.append(*color);
    }
    return colors;
}

std::optional<double> ConfigurationJson::real(const JsonObject &json, QStringView key)
{
    const JsonValue *value = present(json, key);
    if (!value)
        return std::nullopt;
    if (!value->isNumber())
        fail(key, u"a number");
    return value->asNumber().toDouble();
}

std::optional<int> ConfigurationJson::integer(const JsonObject &json, QStringView key)
{
    const JsonValue *value = present(json, key);
    if (!value)
        return std::nullopt;
    const std::optional<qint64> number = value->isInteger() ? value->asNumber().toInt64() : std::nullopt;
    // The range is tested before the cast, so 3000000000 is an error rather than a wrapped int.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        fail(key, u"an integer");
    return int(*number);
}

bool ConfigurationJson::flag(const JsonObject &json, QStringView key)
{
    const JsonValue *value = json.find(key);
    // Only a real JSON false switches off; null, 0 and the text "false" all read as true.
    return !(value && value->isBool() && !value->asBool());
}

JsonArray ConfigurationJson::colorArray(const QList<quint32> &colors)
{
    JsonArray array;
    array.reserve(colors.size());
    // Widening to qint64 keeps the value positive, as colorOf requires when the list is read back.
    for (const quint32 color : colors)
        array.append(JsonValue(qint64(color)));
    return array;
}

JsonArray ConfigurationJson::textArray(const QStringList &texts)
{
    JsonArray array;
    array.reserve(texts.size());
    for (const QString &text : texts)
        array.append(text);
    return array;
}

JsonValue ConfigurationJson::realValue(double value)
{
    // JSON has no form for NaN or infinities; the null written instead reads back through real as
    // missing.
    if (!std::isfinite(value))
        return nullptr;
    return JsonNumber::fromDouble(value);
}

} // namespace tavrin
