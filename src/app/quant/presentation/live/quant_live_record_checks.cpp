/*
 * Small readers and predicates over parsed JSON values and order items. The predicates and the
 * decimal reader treat absent and wrongly typed input alike, as false or none; only the object
 * reader throws, by way of the shared failure function.
 */
#include "app/quant/presentation/live/quant_live_record_checks.h"

#include "app/utils/errors/exceptions.h"

#include <algorithm>

namespace tavrin::QuantLiveRecord {

void fail(const QString &text)
{
    throw FormatException(text);
}

const JsonObject &objectOr(const JsonValue &value, const QString &text)
{
    if (!value.isObject())
        fail(text);
    return value.asObject();
}

bool isOneOf(const JsonValue *value, std::initializer_list<QStringView> options)
{
    if (!value || !value->isString())
        return false;
    const QString &text = value->asString();
    return std::any_of(options.begin(), options.end(), [&](QStringView option) { return text == option; });
}

bool isNonEmptyText(const JsonValue *value)
{
    return value && value->isString() && !value->asString().isEmpty();
}

std::optional<Decimal> decimalOf(const JsonValue *value)
{
    if (value && value->isString())
        return Decimal::tryParse(value->asString());
    // Parsing the number's text avoids a double, so 0.1 picks up no binary rounding.
    if (value && value->isNumber())
        return Decimal::tryParse(value->asNumber().text());
    return std::nullopt;
}

bool sameProduct(const OrderItemDTO &item, qint64 coin, const QuantLiveRecordIdentity &identity)
{
    // An item lacking its coin type, market or ticker matches nothing.
    return item.coinType && item.coinType->wire() == coin && item.marketType && *item.marketType == identity.market
        && item.ticker && *item.ticker == identity.ticker;
}

bool isBuyOrSell(const std::optional<WireEnum<OrderSideEnum>> &side)
{
    // These are the values quantLiveSideValue yields: 1 for long, 0 for short.
    return side && (side->wire() == 0 || side->wire() == 1);
}

} // namespace tavrin::QuantLiveRecord
