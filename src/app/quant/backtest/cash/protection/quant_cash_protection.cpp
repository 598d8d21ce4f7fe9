/*
 * Turns an entry's protection percentages into stop and take prices, creates the group with its
 * leg orders, and ends the group when its legs are done. createProtection takes the prices that
 * protectionPrices gives. Later, liveLeg tells whether a leg may act at the current bar, and
 * settleProtection closes the group through closeGroup once a leg has filled, or was rejected with
 * no other leg still accepted. Groups and orders name each other by id, and a change puts a new
 * const record in the draft in place of the old one.
 */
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
    return protectionPrices(config, stopPercent, takePercent, fillPrice);
}

// Takes the percentages from an order's record instead of a map. Both forms end in the same
// calculation, so prices worked out again for an audit are rounded alike.
QuantCashProtection::Prices QuantCashProtection::protectionPrices(const QuantCashConfig &config,
                                                                const QuantCashOrderRecord &order,
                                                                const QuantDecimal &fillPrice)
{
    using Values = QuantCashOrderValues;
    const QuantDecimal stopPercent = order.protectionPercent(&Values::stopLossPercent);
    const QuantDecimal takePercent = order.protectionPercent(&Values::takeProfitPercent);
    return protectionPrices(config, stopPercent, takePercent, fillPrice);
}

// A percentage of zero or less turns its leg off and leaves its price empty, which
// createProtection reads as no leg.
QuantCashProtection::Prices QuantCashProtection::protectionPrices(const QuantCashConfig &config,
                                                                const QuantDecimal &stopPercent,
                                                                const QuantDecimal &takePercent,
                                                                const QuantDecimal &fillPrice)
{
    Prices prices;
    if (stopPercent > QuantDecimal::zero) {
        // Rounds away from the fill price: a fill of 101 with 5 percent and a price step of 0.5
        // gives 95.95, aligned down to 95.5.
        const QuantDecimal stop = (fillPrice * (QuantDecimal::one - stopPercent / kHundred))
                                      .align(config.priceStep, QuantRounding::floor);
        // Refuses a stop of 100 percent, which comes to zero, and a price too small for the step:
        // a fill of 0.3 with a step of 0.5 also aligns down to zero.
        if (stop <= QuantDecimal::zero || stop >= fillPrice)
            QuantBookFailure::raise("PROTECTION_INVALID", "Invalid aligned stop");
        prices.stop = stop;
    }
    if (takePercent > QuantDecimal::zero) {
        // Rounds up, again away from the fill price: 101 with 5 percent and a step of 0.5 gives
        // 106.05, aligned up to 106.5.
        const QuantDecimal take = (fillPrice * (QuantDecimal::one + takePercent / kHundred))
                                      .align(config.priceStep, QuantRounding::ceiling);
        if (take <= fillPrice)
            QuantBookFailure::raise("PROTECTION_INVALID", "Invalid aligned take");
        prices.take = take;
    }
    return prices;
}

// Judges from its arguments alone, without the draft. With requireActivation false the bar plays
// no part, and a leg counts as live even before its group's first active bar.
bool QuantCashProtection::isLiveLeg(const QuantCashOrder &order, QuantCashOrder::Leg leg,
                                    const QuantCashGroupRecord &group, qint64 barIndex, bool requireActivation)
{
    if (order.leg != leg || !order.accepted)
        return false;
    if (!group.active() || group.quantity() <= QuantDecimal::zero)
        return false;
    // A group without a first bar is given barIndex + 1, which is later than the current bar, so
    // it does not pass. With activeFromBar 13 the test fails at bar 12 and passes from bar 13 on.
    return !requireActivation || group.group().activeFromBar.value_or(barIndex + 1) <= barIndex;
}

// Gives the group along with the answer, or nullptr when the leg may not act now. Orders that are
// no leg are turned away before a group is looked up.
const QuantCashGroupRecord *QuantCashProtection::liveLeg(const QuantCashOrder &order, QuantCashOrder::Leg leg) const
{
    if (!draft_.config().protection() || order.leg == QuantCashOrder::Leg::none)
        return nullptr;
    const QuantCashGroupRecord *group = draft_.findGroup(order);
    return group && isLiveLeg(order, leg, *group, draft_.barIndex(), true) ? group : nullptr;
}

// An unknown id raises instead of giving an empty result, so callers use the index without a
// check.
qsizetype QuantCashProtection::group(QStringView groupId) const
{
    const std::optional<qsizetype> index = draft_.groupIndex(groupId);
    if (!index)
        QuantBookFailure::raise("PROTECTION_INVALID", "Unknown protection group");
    return *index;
}

// Expects an entry whose quantity is final and the prices worked out from its fill. The entry is
// marked with the group first, then the legs are appended, and the group comes last because it
// must carry their order ids.
void QuantCashProtection::createProtection(qsizetype entryIndex, const Prices &prices)
{
    using Values = QuantCashOrderValues;
    const QuantCashOrderHandle entry = draft_.orderHandle(entryIndex);
    const QString entryId = QuantCashOrderValues::text(entry->values().orderId);
    const QString groupId = QStringLiteral("group:") + entryId;
    const JsonValue quantity = entry->quantityText();

    QuantCashProtectionGroup group;
    group.groupId = groupId;
    group.entryOrderId = entryId;
    // The entry's quantity as its fill read it; its text is the group's
    // and the legs' stored one.
    group.quantity = entry->amount(QuantCashOrderRecord::Amount::quantity);
    group.originalQuantity = group.quantity;
    group.status = QuantCashProtectionGroup::Status::active;
    // The legs may act from the bar after this one, so the bar that creates the group cannot also
    // trigger them. The audit expects the entry's fill bar plus one here.
    group.activeFromBar = draft_.barIndex() + 1;
    group.stopPrice = prices.stop;
    group.takePrice = prices.take;
    Values grouped = entry->values();
    grouped.groupId = groupId;
    draft_.setOrder(entryIndex, std::make_shared<const QuantCashOrderRecord>(entry, std::move(grouped),
                                                                             QuantCashOrderRecord::Change::groupId));

    // The take leg gets the lower number: with 4 orders in the draft, take becomes order 5 and
    // stop order 6. Without a take price, stop becomes order 5.
    for (const QString *leg : {&W::take, &W::stop}) {
        const bool take = leg == &W::take;
        const std::optional<QuantDecimal> &price = take ? prices.take : prices.stop;
        if (!price)
            continue;
        const qsizetype n = draft_.orderCount() + 1;
        Values order;
        order.orderId = QuantCashOrderRecord::orderId(n);
        order.clientOrderId = QStringLiteral("host:") + groupId + QLatin1Char(':') + *leg;
        order.side = Values::Side::sell;
        // The take leg carries its price as a limit. The stop leg is a market order without a
        // price of its own, so its price is found only in the group's stopPrice.
        order.kind = take ? Values::Kind::limit : Values::Kind::market;
        if (take)
            order.limitPrice = *price;
        // Each leg is for the group's whole quantity, not a share of it, because at most one of
        // them may fill.
        order.quantity = group.quantity;
        order.status = Values::Status::accepted;
        order.reason = QString();
        order.runId = draft_.config().runId;
        order.groupId = groupId;
        order.leg = take ? Values::Leg::take : Values::Leg::stop;
        // The digest of the leg's request as the book has always written it.
        order.requestSha256 =
            quantDigest(JsonObject{{K::groupId, groupId}, {K::leg, *leg}, {K::quantity, quantity}});
        order.submitSeq = qint64(n);
        order.submissionStatus = Values::Status::accepted;
        order.submissionCode = QString();
        draft_.appendOrder(std::make_shared<const QuantCashOrderRecord>(std::move(order),
                                                                       QuantCashOrderRecord::Layout::leg, quantity));
        (take ? group.takeOrderId : group.stopOrderId) = QuantCashOrderRecord::orderId(n);
    }
    // The record is const once made, so it waits until the loop has set the leg ids. The move
    // hands the group's contents over, and group must not be read after it.
    draft_.appendGroup(std::make_shared<const QuantCashGroupRecord>(std::move(group), quantity));
}

// To be called once the leg's new status is in the draft. A filled or rejected leg can end the
// group; with another status nothing changes.
void QuantCashProtection::settleProtection(qsizetype legIndex)
{
    using Status = QuantCashProtectionGroup::Status;
    using OrderStatus = QuantCashOrderValues::Status;
    const QuantCashOrderHandle leg = draft_.orderHandle(legIndex);
    const QuantCashOrderValues &values = leg->values();
    const qsizetype groupIndex = group(QuantCashOrderValues::text(values.groupId));
    if (values.status == OrderStatus::filled) {
        // The other leg is cancelled by closeGroup, while this one stays filled, since closeGroup
        // changes only orders that are still accepted.
        closeGroup(groupIndex, Status::closed, W::ocoFilled);
        return;
    }
    if (values.status != OrderStatus::rejected)
        return;
    const QuantCashProtectionGroup &record = draft_.group(groupIndex).group();
    // A rejected leg does not end the group while the other is accepted. If take is rejected
    // first, stop goes on alone; if stop is then rejected too, the group fails with the reason of
    // that last rejection.
    for (const std::optional<QString> *id : {&record.takeOrderId, &record.stopOrderId}) {
        if (!*id || (*id)->isEmpty() || **id == QuantCashOrderValues::text(values.orderId))
            continue;
        const std::optional<qsizetype> other = draft_.orderIndex(**id);
        if (other && draft_.order(*other).values().status == OrderStatus::accepted)
            return;
    }
    closeGroup(groupIndex, Status::failed, QuantCashOrderValues::text(values.reason));
}

void QuantCashProtection::closeGroup(qsizetype groupIndex, QuantCashProtectionGroup::Status status,
                                     const QString &reason)
{
    using Status = QuantCashProtectionGroup::Status;
    using OrderStatus = QuantCashOrderValues::Status;
    // The old record is kept by value, since the leg ids are still read from it after setGroup has
    // replaced it in the draft.
    const QuantCashGroupHandle before = draft_.groups().handle(groupIndex);
    // The quantity goes to zero together with the status, because the audit refuses an inactive
    // group that still holds something.
    draft_.setGroup(groupIndex, std::make_shared<const QuantCashGroupRecord>(*before, QuantDecimal::zero, status, reason));
    const QuantCashProtectionGroup &record = before->group();
    // Only a group that ended passes that status on to its legs; for a closed or failed group the
    // open legs are cancelled.
    const OrderStatus legStatus = status == Status::ended ? OrderStatus::ended : OrderStatus::cancelled;
    for (const std::optional<QString> *id : {&record.takeOrderId, &record.stopOrderId}) {
        const std::optional<qsizetype> index = draft_.orderIndex(id->value_or(QString()));
        if (!index)
            continue;
        const QuantCashOrderHandle &order = draft_.orderHandle(*index);
        // A leg that was already filled, rejected or cancelled keeps its own status and reason.
        if (order->values().status != OrderStatus::accepted)
            continue;
        draft_.setOrder(*index, QuantCashOrderRecord::terminal(order, legStatus, reason));
    }
}

} // namespace tavrin
