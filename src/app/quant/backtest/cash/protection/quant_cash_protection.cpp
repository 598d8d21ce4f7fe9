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

} // namespace

QuantCashProtection::Prices QuantCashProtection::protectionPrices(const QuantCashConfig &config,
                                                                const JsonObject &protection,
                                                                const QuantDecimal &fillPrice)
{
    const QuantDecimal stopPercent = QuantCashJson::d(protection, K::stopLossPercent);
    const QuantDecimal takePercent = QuantCashJson::d(protection, K::takeProfitPercent);
    Prices prices;
    if (stopPercent > QuantDecimal::zero) {
        const QuantDecimal stop = (fillPrice * (QuantDecimal::one - stopPercent / kHundred))
                                      .align(config.priceStep(), QuantRounding::floor);
        if (stop <= QuantDecimal::zero || stop >= fillPrice)
            QuantBookFailure::raise("PROTECTION_INVALID", "Invalid aligned stop");
        prices.stop = stop;
    }
    if (takePercent > QuantDecimal::zero) {
        const QuantDecimal take = (fillPrice * (QuantDecimal::one + takePercent / kHundred))
                                      .align(config.priceStep(), QuantRounding::ceiling);
        if (take <= fillPrice)
            QuantBookFailure::raise("PROTECTION_INVALID", "Invalid aligned take");
        prices.take = take;
    }
    return prices;
}

bool QuantCashProtection::isLiveLeg(const QuantCashOrder &order, QuantCashOrder::Leg leg,
                                    const QuantCashGroupRecord &group, qint64 barIndex, bool requireActivation)
{
    if (order.leg != leg || !order.accepted)
        return false;
    if (!group.active() || group.quantity() <= QuantDecimal::zero)
        return false;
    return !requireActivation || group.group().activeFromBar.value_or(barIndex + 1) <= barIndex;
}

const QuantCashGroupRecord *QuantCashProtection::liveLeg(const QuantCashOrder &order, QuantCashOrder::Leg leg) const
{
    if (!draft_.config().protection() || order.leg == QuantCashOrder::Leg::none)
        return nullptr;
    const QuantCashGroupRecord *group = draft_.findGroup(order);
    return group && isLiveLeg(order, leg, *group, draft_.barIndex(), true) ? group : nullptr;
}

qsizetype QuantCashProtection::group(QStringView groupId) const
{
    const std::optional<qsizetype> index = draft_.groupIndex(groupId);
    if (!index)
        QuantBookFailure::raise("PROTECTION_INVALID", "Unknown protection group");
    return *index;
}

void QuantCashProtection::createProtection(qsizetype entryIndex, const Prices &prices)
{
    JsonObject entry = draft_.order(entryIndex);
    const QString entryId = QuantCashJson::text(entry, K::orderId);
    const QString groupId = QStringLiteral("group:") + entryId;
    const JsonValue quantity = entry.value(K::quantity);

    QuantCashProtectionGroup group;
    group.groupId = groupId;
    group.entryOrderId = entryId;
    group.quantity = QuantCashJson::d(quantity);
    group.originalQuantity = group.quantity;
    group.status = QuantCashProtectionGroup::Status::active;
    group.activeFromBar = draft_.barIndex() + 1;
    group.stopPrice = prices.stop;
    group.takePrice = prices.take;
    entry.insert(K::groupId, groupId);
    draft_.setOrder(entryIndex, entry);

    for (const QString *leg : {&W::take, &W::stop}) {
        const bool take = leg == &W::take;
        const std::optional<QuantDecimal> &price = take ? prices.take : prices.stop;
        if (!price)
            continue;
        const qsizetype n = draft_.orderCount() + 1;
        JsonObject order;
        order.append(K::orderId, QuantCashOrderRecord::orderId(n));
        order.append(K::clientOrderId, QStringLiteral("host:") + groupId + QLatin1Char(':') + *leg);
        order.append(K::side, W::sell);
        order.append(K::kind, take ? W::limit : W::market);
        if (take)
            order.append(K::limitPrice, price->toString());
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
        (take ? group.takeOrderId : group.stopOrderId) = QuantCashOrderRecord::orderId(n);
    }
    draft_.appendGroup(std::make_shared<const QuantCashGroupRecord>(std::move(group), quantity));
}

void QuantCashProtection::settleProtection(qsizetype legIndex)
{
    using Status = QuantCashProtectionGroup::Status;
    const JsonObject leg = draft_.order(legIndex);
    const qsizetype groupIndex = group(QuantCashJson::text(leg, K::groupId));
    const QString &status = QuantCashJson::text(leg, K::status);
    if (status == W::filled) {
        closeGroup(groupIndex, Status::closed, W::ocoFilled);
        return;
    }
    if (status != W::rejected)
        return;
    const QuantCashProtectionGroup &record = draft_.group(groupIndex).group();
    for (const std::optional<QString> *id : {&record.takeOrderId, &record.stopOrderId}) {
        if (!*id || (*id)->isEmpty() || **id == QuantCashJson::text(leg, K::orderId))
            continue;
        const std::optional<qsizetype> other = draft_.orderIndex(**id);
        if (other && QuantCashJson::text(draft_.order(*other), K::status) == W::accepted)
            return;
    }
    closeGroup(groupIndex, Status::failed, QuantCashJson::text(leg, K::reason));
}

void QuantCashProtection::closeGroup(qsizetype groupIndex, QuantCashProtectionGroup::Status status,
                                     const QString &reason)
{
    using Status = QuantCashProtectionGroup::Status;
    const QuantCashGroupHandle before = draft_.groups().handle(groupIndex);
    draft_.setGroup(groupIndex, std::make_shared<const QuantCashGroupRecord>(*before, QuantDecimal::zero, status, reason));
    const QuantCashProtectionGroup &record = before->group();
    const QString &legStatus = status == Status::ended ? W::ended : W::cancelled;
    for (const std::optional<QString> *id : {&record.takeOrderId, &record.stopOrderId}) {
        const std::optional<qsizetype> index = draft_.orderIndex(id->value_or(QString()));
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
