/*
 * Reads numbers and texts out of model settings and does the rounding and division for them,
 * keeping values as Decimal throughout.
 */
#include "app/quant/presentation/live/quant_live_settings.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/format/quantity_step.h"

namespace tavrin {

namespace {

constexpr qint64 kSettingsQuotientDigits = 12;

[[noreturn]] void notANumber(const QString &key)
{
    throw FormatException(QStringLiteral("模型设置 %1 不是十进制数").arg(key));
}

} // namespace

namespace QuantLiveSettings {

std::optional<Decimal> optionalDecimal(const JsonObject &map, const QString &key)
{
    const JsonValue *value = map.find(key);
    if (!value || value->isNull())
        return std::nullopt;
    if (value->isNumber())
        return Decimal::fromJsonNumber(value->asNumber());
    if (value->isString()) {
        // Text that does not parse falls through to the exception; it is not treated as absent, so
        // a typing error cannot pass for a missing setting.
        if (std::optional<Decimal> parsed = Decimal::tryParse(value->asString()))
            return parsed;
    }
    notANumber(key);
}

Decimal decimal(const JsonObject &map, const QString &key)
{
    std::optional<Decimal> value = optionalDecimal(map, key);
    // Here an absent or null key is an error too, unlike in optionalDecimal.
    if (!value)
        notANumber(key);
    return *value;
}

qint64 integer(const JsonObject &map, const QString &key)
{
    const Decimal value = decimal(map, key);
    const std::optional<qint64> whole = value.truncatedToInt64();
    // Two cases fail: 5.5 has a scale of 1, and a whole number beyond the qint64 range gives no
    // value.
    if (value.scale() != 0 || !whole)
        throw FormatException(QStringLiteral("模型设置 %1 不是整数").arg(key));
    return *whole;
}

QString text(const JsonObject &map, const QString &key)
{
    const JsonValue value = map.value(key);
    // Numbers need their own branch to keep their text; the other kinds go through toString.
    if (value.isNumber())
        return value.asNumber().text();
    return value.toString();
}

Decimal wholeContracts(const Decimal &quantity)
{
    return QuantityStep().floor(quantity);
}

Decimal quotient(const Decimal &dividend, const Decimal &divisor)
{
    return dividend.divide(divisor, kSettingsQuotientDigits);
}

} // namespace QuantLiveSettings

} // namespace tavrin
