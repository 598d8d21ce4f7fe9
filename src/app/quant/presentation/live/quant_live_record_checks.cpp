#include "app/quant/presentation/live/quant_live_record_checks.h"

#include "app/utils/errors/exceptions.h"

#include <algorithm>
#include <utility>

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
    if (value && value->isNumber())
        return Decimal::tryParse(value->asNumber().text());
    return std::nullopt;
}

bool isPositiveDecimal(const JsonValue *value)
{
    const std::optional<Decimal> decimal = decimalOf(value);
    return decimal && decimal->sign() > 0;
}

void validateProtection(const JsonValue &protection)
{
    if (protection.isNull())
        return;
    const QString badState = QStringLiteral("服务端保护恢复状态无效");
    const JsonObject &record = objectOr(protection, badState);
    if (!isOneOf(record.find(u"state"), {u"quoted", u"prepared", u"accepted", u"unknown", u"rejected", u"confirmed"}))
        fail(badState);
    for (const QStringView key : {u"stop", u"take"}) {
        const JsonValue *price = record.find(key);
        if (price && !price->isNull() && !isPositiveDecimal(price))
            fail(QStringLiteral("服务端保护恢复价格无效"));
    }
}

void validateProtectionRules(const JsonValue &rules)
{
    if (rules.isNull())
        return;
    const QString invalid = QStringLiteral("服务端保护恢复参数无效");
    const JsonObject &record = objectOr(rules, invalid);
    static constexpr std::pair<QStringView, QStringView> kRules[] = {{u"stopLossMode", u"stopLossValue"},
                                                                     {u"takeProfitMode", u"takeProfitValue"}};
    for (const auto &[modeKey, valueKey] : kRules) {
        const JsonValue *mode = record.find(modeKey);
        if (!isOneOf(mode, {u"none", u"percent", u"price"}))
            fail(invalid);
        if (mode->asString() != u"none" && !isPositiveDecimal(record.find(valueKey)))
            fail(invalid);
    }
}

bool sameProduct(const OrderItemDTO &item, qint64 coin, const QuantLiveRecordIdentity &identity)
{
    return item.coinType && item.coinType->wire() == coin && item.marketType && *item.marketType == identity.market
        && item.ticker && *item.ticker == identity.ticker;
}

bool isBuyOrSell(const std::optional<WireEnum<OrderSideEnum>> &side)
{
    return side && (side->wire() == 0 || side->wire() == 1);
}

} // namespace tavrin::QuantLiveRecord
