#include "app/utils/storage/stored_value.h"

#include "app/utils/errors/exceptions.h"

#include <limits>

namespace tavrin {

namespace {

[[noreturn]] void wrongType(const QString &key, const char *expected)
{
    throw FormatException(QStringLiteral("the value stored under \"%1\" is not %2")
                              .arg(key, QLatin1String(expected)));
}

// The stored value unless it is absent or null.
const JsonValue *present(const std::optional<JsonValue> &value)
{
    return value && !value->isNull() ? &*value : nullptr;
}

} // namespace

template <>
std::optional<JsonValue> storedValueAs<JsonValue>(const QString &, const std::optional<JsonValue> &value)
{
    if (const JsonValue *v = present(value))
        return *v;
    return std::nullopt;
}

template <>
std::optional<QString> storedValueAs<QString>(const QString &key, const std::optional<JsonValue> &value)
{
    const JsonValue *v = present(value);
    if (!v)
        return std::nullopt;
    if (!v->isString())
        wrongType(key, "a text");
    return v->asString();
}

template <>
std::optional<bool> storedValueAs<bool>(const QString &key, const std::optional<JsonValue> &value)
{
    const JsonValue *v = present(value);
    if (!v)
        return std::nullopt;
    if (!v->isBool())
        wrongType(key, "a boolean");
    return v->asBool();
}

template <>
std::optional<qint64> storedValueAs<qint64>(const QString &key, const std::optional<JsonValue> &value)
{
    const JsonValue *v = present(value);
    if (!v)
        return std::nullopt;
    const std::optional<qint64> number = v->isInteger() ? v->asNumber().toInt64() : std::nullopt;
    if (!number)
        wrongType(key, "an integer");
    return number;
}

template <>
std::optional<int> storedValueAs<int>(const QString &key, const std::optional<JsonValue> &value)
{
    const std::optional<qint64> wide = storedValueAs<qint64>(key, value);
    if (!wide)
        return std::nullopt;
    if (*wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max())
        wrongType(key, "an integer of 32 bits");
    return static_cast<int>(*wide);
}

template <>
std::optional<double> storedValueAs<double>(const QString &key, const std::optional<JsonValue> &value)
{
    const JsonValue *v = present(value);
    if (!v)
        return std::nullopt;
    if (!v->isNumber())
        wrongType(key, "a number");
    return v->asNumber().toDouble();
}

template <>
std::optional<JsonNumber> storedValueAs<JsonNumber>(const QString &key, const std::optional<JsonValue> &value)
{
    const JsonValue *v = present(value);
    if (!v)
        return std::nullopt;
    if (!v->isNumber())
        wrongType(key, "a number");
    return v->asNumber();
}

template <>
std::optional<JsonObject> storedValueAs<JsonObject>(const QString &key, const std::optional<JsonValue> &value)
{
    const JsonValue *v = present(value);
    if (!v)
        return std::nullopt;
    if (!v->isObject())
        wrongType(key, "an object");
    return v->asObject();
}

template <>
std::optional<JsonArray> storedValueAs<JsonArray>(const QString &key, const std::optional<JsonValue> &value)
{
    const JsonValue *v = present(value);
    if (!v)
        return std::nullopt;
    if (!v->isArray())
        wrongType(key, "an array");
    return v->asArray();
}

} // namespace tavrin
