#include "app/quant/backtest/cash/protection/quant_cash_protection.h"

#include "app/quant/backtest/cash/book/quant_book_failure.h"
#include "app/quant/backtest/cash/book/quant_cash_config.h"
#include "app/quant/backtest/cash/book/quant_cash_draft.h"
#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_order_record.h"
#include "app/quant/persistence/quant_encoding.h"

namespace tavrin {

namespace {

using K = QuantCashKeys;
using W = QuantCashWords;

const QuantDecimal kHundred = QuantDecimal::parse(u"100");

const QString &legOrderKey(QStringView leg)
{
    return leg == W::take ? K::takeOrderId : K::stopOrderId;
}

} // namespace

JsonObject QuantCashProtection::protectionPrices(const QuantCashConfig &config, const JsonObject &protection,
                                       const QuantDecimal &fillPrice)
{
    const QuantDecimal stopPercent = QuantCashJson::d(protection, K::stopLossPercent);
    const QuantDecimal takePercent = QuantCashJson::d(protection, K::takeProfitPercent);
    JsonObject prices;
    if (stopPercent > QuantDecimal::zero) {
        const QuantDecimal stop = (fillPrice * (QuantDecimal::one - stopPercent / kHundred))
                                      .align(config.priceStep(), QuantRounding::floor);
        if (stop <= QuantDecimal::zero || stop >= fillPrice)
            QuantBookFailure::raise("PROTECTION_INVALID", "Invalid aligned stop");
        prices.append(K::stopPrice, stop.toString());
    }
    if (takePercent > QuantDecimal::zero) {
        const QuantDecimal take = (fillPrice * (QuantDecimal::one + takePercent / kHundred))
                                      .align(config.priceStep(), QuantRounding::ceiling);
        if (take <= fillPrice)
            QuantBookFailure::raise("PROTECTION_INVALID", "Invalid aligned take");
        prices.append(K::takePrice, take.toString());
    }
    return prices;
}

bool QuantCashProtection::isLiveLeg(const QuantCashOrder &order, QuantCashOrder::Leg leg,
                                    const QuantCashProtectionGroup &group, qint64 barIndex, bool requireActivation)
{
    if (order.leg != leg || !order.accepted)
        return false;
    if (!group.active || group.quantity() <= QuantDecimal::zero)
        return false;
    return !requireActivation || group.activeFromBar.value_or(barIndex + 1) <= barIndex;
}

const QuantCashProtectionGroup *QuantCashProtection::liveLeg(const QuantCashOrder &order, QuantCashOrder::Leg leg,
                                                             std::optional<QuantCashProtectionGroup> &spare) const
{
    if (!draft_.config().protection() || order.leg == QuantCashOrder::Leg::none)
        return nullptr;
    const QuantCashProtectionGroup *group = draft_.findGroup(order, spare);
    return group && isLiveLeg(order, leg, *group, draft_.barIndex(), true) ? group : nullptr;
}

qsizetype QuantCashProtection::group(QStringView groupId) const
{
    const std::optional<qsizetype> index = draft_.groupIndex(groupId);
    if (!index)
        QuantBookFailure::raise("PROTECTION_INVALID", "Unknown protection group");
    return *index;
}

void QuantCashProtection::createProtection(qsizetype entryIndex, const JsonObject &prices)
{
    JsonObject entry = draft_.order(entryIndex);
    const QString entryId = QuantCashJson::text(entry, K::orderId);
    const QString groupId = QStringLiteral("group:") + entryId;
    const JsonValue quantity = entry.value(K::quantity);

    JsonObject group;
    group.append(K::groupId, groupId);
    group.append(K::entryOrderId, entryId);
    group.append(K::quantity, quantity);
    group.append(K::originalQuantity, quantity);
    group.append(K::status, W::active);
    group.append(K::reason, QString());
    group.append(K::activeFromBar, draft_.barIndex() + 1);
    for (const JsonMember &price : prices)
        group.append(price.key, price.value);
    entry.insert(K::groupId, groupId);
    draft_.setOrder(entryIndex, entry);

    for (const QString *leg : {&W::take, &W::stop}) {
        const bool take = leg == &W::take;
        const JsonValue *price = prices.find(take ? K::takePrice : K::stopPrice);
        if (!price)
            continue;
        const qsizetype n = draft_.orderCount() + 1;
        JsonObject order;
        order.append(K::orderId, QuantCashOrderRecord::orderId(n));
        order.append(K::clientOrderId, QStringLiteral("host:") + groupId + QLatin1Char(':') + *leg);
        order.append(K::side, W::sell);
        order.append(K::kind, take ? W::limit : W::market);
        if (take)
            order.append(K::limitPrice, *price);
        order.append(K::quantity, quantity);
        order.append(K::status, W::accepted);
        order.append(K::reason, QString());
        order.append(K::runId, draft_.config().runId());
        order.append(K::filledQuantity, QStringLiteral("0"));
        order.append(K::fee, QStringLiteral("0"));
        order.append(K::reservedCash, QStringLiteral("0"));
        order.append(K::reservedQuantity, QStringLiteral("0"));
        order.append(K::groupId, groupId);
        order.append(K::protectionLeg, *leg);
        order.append(K::requestSha256,
                     quantDigest(JsonObject{{K::groupId, groupId}, {K::leg, *leg}, {K::quantity, quantity}}));
        order.append(K::submitSeq, qint64(n));
        order.append(K::submissionStatus, W::accepted);
        order.append(K::submissionCode, QString());
        draft_.appendOrder(order);
        group.append(take ? K::takeOrderId : K::stopOrderId, QuantCashOrderRecord::orderId(n));
    }
    draft_.appendGroup(group);
}

void QuantCashProtection::settleProtection(qsizetype legIndex)
{
    const JsonObject leg = draft_.order(legIndex);
    const qsizetype groupIndex = group(QuantCashJson::text(leg, K::groupId));
    const QString &status = QuantCashJson::text(leg, K::status);
    if (status == W::filled) {
        closeGroup(groupIndex, W::closed, W::ocoFilled);
        return;
    }
    if (status != W::rejected)
        return;
    const JsonObject groupRecord = draft_.group(groupIndex);
    for (const QString *key : {&K::takeOrderId, &K::stopOrderId}) {
        const QString &otherId = QuantCashJson::text(groupRecord, *key);
        if (otherId.isEmpty() || otherId == QuantCashJson::text(leg, K::orderId))
            continue;
        const std::optional<qsizetype> other = draft_.orderIndex(otherId);
        if (other && QuantCashJson::text(draft_.order(*other), K::status) == W::accepted)
            return;
    }
    closeGroup(groupIndex, W::failed, QuantCashJson::text(leg, K::reason));
}

void QuantCashProtection::closeGroup(qsizetype groupIndex, const QString &status, const QString &reason)
{
    JsonObject groupRecord = draft_.group(groupIndex);
    groupRecord.insert(K::quantity, QStringLiteral("0"));
    groupRecord.insert(K::status, status);
    groupRecord.insert(K::reason, reason);
    draft_.setGroup(groupIndex, groupRecord);
    const QString &legStatus = status == W::ended ? W::ended : W::cancelled;
    for (QStringView leg : {QStringView(W::take), QStringView(W::stop)}) {
        const std::optional<qsizetype> index = draft_.orderIndex(QuantCashJson::text(groupRecord, legOrderKey(leg)));
        if (!index)
            continue;
        JsonObject order = draft_.order(*index);
        if (QuantCashJson::text(order, K::status) != W::accepted)
            continue;
        QuantCashOrderRecord::terminal(order, legStatus, reason);
        draft_.setOrder(*index, order);
    }
}

} // namespace tavrin
