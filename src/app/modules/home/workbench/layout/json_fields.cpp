#include "app/modules/home/workbench/layout/json_fields.h"

#include <cmath>

namespace tavrin {

std::optional<double> JsonFields::finite(const JsonValue *value)
{
    if (!value || !value->isNumber())
        return std::nullopt;
    const double number = value->asNumber().toDouble();
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<QString> JsonFields::string(const JsonValue *value)
{
    if (!value || !value->isString())
        return std::nullopt;
    return value->asString();
}

QStringList JsonFields::strings(const JsonValue *value)
{
    QStringList result;
    if (!value || !value->isArray())
        return result;
    const JsonArray &items = value->asArray();
    result.reserve(items.size());
    for (const JsonValue &item : items) {
        if (item.isString())
            result.append(item.asString());
    }
    return result;
}

bool JsonFields::isTrue(const JsonValue *value)
{
    return value && value->isBool() && value->asBool();
}

bool JsonFields::numberEquals(const JsonValue *value, qint64 expected)
{
    if (!value || !value->isNumber())
        return false;
    const JsonNumber &number = value->asNumber();
    if (const auto exact = number.toInt64())
        return *exact == expected;
    return number.toDouble() == double(expected);
}

std::optional<qint64> JsonFields::integer(const JsonValue *value)
{
    if (!value || !value->isInteger())
        return std::nullopt;
    return value->asNumber().toInt64();
}

JsonValue JsonFields::number(double value)
{
    return JsonNumber::fromDouble(value);
}

JsonValue JsonFields::stringOrNull(const std::optional<QString> &value)
{
    return value ? JsonValue(*value) : JsonValue();
}

JsonArray JsonFields::stringArray(const QStringList &values)
{
    JsonArray array;
    array.reserve(values.size());
    for (const QString &value : values)
        array.append(value);
    return array;
}

} // namespace tavrin
