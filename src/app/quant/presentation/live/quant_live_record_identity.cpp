/*
 * Turns the identity fields of a record from JSON into a struct and back. Reading stops with a
 * FormatException at the first bad field, so an identity that is returned has four non-empty texts
 * and an integer market.
 */
#include "app/quant/presentation/live/quant_live_record_identity.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

// The reference is good only while the record lives; read copies it into the identity at once.
const QString &nonEmptyText(const JsonObject &record, QStringView key)
{
    const JsonValue *value = record.find(key);
    if (!value || !value->isString() || value->asString().isEmpty())
        throw FormatException(QStringLiteral("策略执行恢复记录缺少 ") + key.toString());
    return value->asString();
}

} // namespace

QuantLiveRecordIdentity QuantLiveRecordIdentity::read(const JsonObject &record)
{
    QuantLiveRecordIdentity identity;
    // The checks run in this order, so a record missing two names the first.
    identity.project = nonEmptyText(record, u"project");
    identity.ticker = nonEmptyText(record, u"ticker");
    identity.node = nonEmptyText(record, u"node");
    identity.model = nonEmptyText(record, u"model");
    const JsonValue *market = record.find(u"market");
    // Both 1.5 and an integer that toInt64 cannot give end in the refusal below.
    const std::optional<qint64> code = market && market->isInteger() ? market->asNumber().toInt64() : std::nullopt;
    if (!code)
        throw FormatException(QStringLiteral("策略执行恢复记录产品市场无效"));
    identity.market = WireEnum<MarketTypeEnum>(*code);
    return identity;
}

JsonObject QuantLiveRecordIdentity::toJson() const
{
    JsonObject out;
    out.append(QStringLiteral("project"), project);
    out.append(QStringLiteral("market"), market.wire());
    out.append(QStringLiteral("ticker"), ticker);
    out.append(QStringLiteral("model"), model);
    out.append(QStringLiteral("node"), node);
    return out;
}

} // namespace tavrin
