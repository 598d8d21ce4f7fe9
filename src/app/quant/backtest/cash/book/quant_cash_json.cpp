/*
 * Reads typed values out of JSON maps in two layers: the overloads taking a map look the key up
 * and pass the pointer found, or nullptr, to the overloads taking a value, which decide what
 * absence means. Decimals throw FormatException when missing or mistyped, while texts, maps, lists
 * and integers fall back to an empty result.
 */
#include "app/quant/backtest/cash/book/quant_cash_json.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

QuantDecimal QuantCashJson::d(const JsonValue &value)
{
    if (!value.isString())
        throw FormatException(QStringLiteral("Finite decimal required"));
    return QuantDecimal::parse(value.asString());
}

QuantDecimal QuantCashJson::d(const JsonObject &map, QStringView key)
{
    return d(map.find(key));
}

const QString &QuantCashJson::text(const JsonObject &map, QStringView key)
{
    return text(map.find(key));
}

JsonObject QuantCashJson::object(const JsonObject &map, QStringView key)
{
    return object(map.find(key));
}

JsonArray QuantCashJson::array(const JsonObject &map, QStringView key)
{
    return array(map.find(key));
}

std::optional<qint64> QuantCashJson::integer(const JsonObject &map, QStringView key)
{
    return integer(map.find(key));
}

QuantDecimal QuantCashJson::d(const JsonValue *value)
{
    if (!value)
        throw FormatException(QStringLiteral("Finite decimal required"));
    return d(*value);
}

const QString &QuantCashJson::text(const JsonValue *value)
{
    // Static because a reference is returned, which must outlive the call even when there is no
    // text to refer to.
    static const QString empty;
    return value && value->isString() ? value->asString() : empty;
}

JsonObject QuantCashJson::object(const JsonValue *value)
{
    return value && value->isObject() ? value->asObject() : JsonObject();
}

JsonArray QuantCashJson::array(const JsonValue *value)
{
    return value && value->isArray() ? value->asArray() : JsonArray();
}

std::optional<qint64> QuantCashJson::integer(const JsonValue *value)
{
    if (!value || !value->isInteger())
        return std::nullopt;
    return value->asNumber().toInt64();
}

bool QuantCashJson::present(const JsonObject &map, QStringView key)
{
    const JsonValue *value = map.find(key);
    // A key that holds JSON null is found, yet counts as not present.
    return value && !value->isNull();
}

} // namespace tavrin
