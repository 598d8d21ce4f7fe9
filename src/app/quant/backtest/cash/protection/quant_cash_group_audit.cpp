/*
 * Checks the protection groups of a state against its orders and fills, and throws StateError at
 * the first rule broken. checkGroups finds each group's entry and legs by id and works the
 * expected prices out again from the entry's fill price, to compare with the stored ones. Group
 * ids already seen and leg ids already claimed are gathered along the way. The last pass, which
 * looks for legs without a group, needs the complete set of claimed ids and so must follow the
 * walk over the groups.
 */
#include "app/quant/backtest/cash/protection/quant_cash_group_audit.h"

#include "app/quant/backtest/cash/book/quant_cash_config.h"
#include "app/quant/backtest/cash/book/quant_cash_fills.h"
#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/protection/quant_cash_protection.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/utils/errors/exceptions.h"

#include <QSet>

#include <optional>

namespace tavrin {

namespace {

using K = QuantCashKeys;
using W = QuantCashWords;
using J = QuantCashJson;

[[noreturn]] void broken(const char *message)
{
    throw StateError(QString::fromLatin1(message));
}

// The order whose id is "order:<n>" at position n, if any.
const QuantCashOrderRecord *orderById(const QuantCashOrderList &orders, QStringView id)
{
    static constexpr QStringView prefix = u"order:";
    if (!id.startsWith(prefix))
        return nullptr;
    bool ok = false;
    // The number gives the place without a search: "order:7" is read at index 6. A number below 1
    // or past the end gives nullptr.
    const qlonglong n = id.mid(prefix.size()).toLongLong(&ok);
    if (!ok || n < 1 || n > orders.size() || !orders.at(qsizetype(n - 1)).isMap())
        return nullptr;
    const QuantCashOrderRecord &order = orders.at(qsizetype(n - 1));
    // A text such as "order:07" also parses to 7, so the record's own id must equal the whole
    // text.
    if (QuantCashOrderValues::text(order.values().orderId) != id)
        return nullptr;
    return &order;
}

// The last fill of the order, or nullptr.
const QuantCashFill *fillOf(const QuantCashFills &fills, QStringView orderId)
{
    // Walks backwards so that the newest fill of the order is the one found.
    for (qsizetype i = fills.size() - 1; i >= 0; --i) {
        if (fills.at(i).isMap() && fills.at(i).fill().orderId == orderId)
            return &fills.at(i).fill();
    }
    return nullptr;
}

} // namespace

void QuantCashGroupAudit::checkGroups(const QuantCashGroups &groups, const QuantCashOrderList &orders,
                                     const QuantCashFills &fills, const QuantCashConfig &rules,
                                     const QuantSchemaValidator &validator, bool bookOpen,
                                     const QuantCashGroups *auditedGroups)
{
    using Group = QuantCashProtectionGroup;
    using Amount = QuantCashGroupRecord::Amount;
    using Order = QuantCashOrderValues;
    using OrderAmount = QuantCashOrderRecord::Amount;
    QSet<QString> groupIds;
    QSet<QString> claimed;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QuantCashGroupRecord &record = groups.at(i);
        if (!record.isMap())
            broken("Protection group identity/quantity invariant");
        const Group &group = record.group();
        // The same handle at the same index is the same record, whose id was validated before.
        // Only that check is skipped: the others also depend on orders, fills and bookOpen, which
        // may have changed while the group did not.
        const bool unchanged =
            auditedGroups && i < auditedGroups->size() && groups.handle(i) == auditedGroups->handle(i);
        if (!unchanged)
            validator.validate(u"Id", record.groupIdValue());
        const QString &groupId = group.groupId;
        const QString &entryId = group.entryOrderId;
        const QuantCashOrderRecord *entry = orderById(orders, entryId);
        const QuantCashFill *entryFill = fillOf(fills, entryId);
        // These tests come before anything is read from the entry, since the price calculation
        // below needs its protection and its fill price.
        if (!entry || !entryFill || !entry->values().attachedProtection
            || !entry->values().attachedProtection->isObject() || !entry->hasFillPrice())
            broken("Protection group identity/quantity invariant");
        const Order &entryValues = entry->values();
        const QuantDecimal entryPrice = entry->amount(OrderAmount::fillPrice);
        const QuantCashProtection::Prices expected = QuantCashProtection::protectionPrices(rules, *entry, entryPrice);

        // Identity and quantity.
        const bool active = group.status == Group::Status::active;
        const QuantDecimal quantity = record.amount(Amount::quantity);
        const QuantDecimal original = record.amount(Amount::originalQuantity);
        const std::optional<qint64> &fillBar = entryFill->barIndex;
        // An entry filled at bar 12 requires activeFromBar 13. With an original quantity of 10, an
        // active group may hold 4 but not 0 or 11, and needs an open book; an inactive group must
        // hold exactly 0.
        const bool identity =
            !groupIds.contains(groupId) && groupId == QStringLiteral("group:") + entryId
            && entryValues.side == Order::Side::buy && entryValues.status == Order::Status::filled
            && Order::text(entryValues.groupId) == groupId
            && original == entry->amount(OrderAmount::quantity) && quantity >= QuantDecimal::zero
            && quantity <= original && fillBar && group.activeFromBar == std::optional<qint64>(*fillBar + 1)
            && group.status != Group::Status::other
            && (active ? quantity > QuantDecimal::zero && bookOpen : quantity == QuantDecimal::zero);
        if (!identity)
            broken("Protection group identity/quantity invariant");
        groupIds.insert(groupId);

        // Legs, take then stop.
        int filledLegs = 0;
        int acceptedLegs = 0;
        for (const Order::Leg leg : {Order::Leg::take, Order::Leg::stop}) {
            const bool take = leg == Order::Leg::take;
            const std::optional<QuantDecimal> &expectedPrice = take ? expected.take : expected.stop;
            const std::optional<QuantDecimal> &price = take ? group.takePrice : group.stopPrice;
            const std::optional<QString> &id = take ? group.takeOrderId : group.stopOrderId;
            // A leg that the entry's percentages turn off must have left neither a price nor an
            // order id in the group.
            if (!expectedPrice) {
                if (price || id)
                    broken("Disabled protection leg exists");
                continue;
            }
            static const QString none;
            // A group without this leg's id goes on with a text that lacks the "order:" prefix, so
            // no order is found and the leg fails the check below.
            const QString &legId = id ? *id : none;
            const QuantCashOrderRecord *order = orderById(orders, legId);
            const Order *values = order ? &order->values() : nullptr;
            // A leg member that names its leg is a text (legOf of a text).
            bool ok = order && !claimed.contains(legId) && Order::text(values->groupId) == groupId
                      && values->leg == leg && values->side == Order::Side::sell
                      && values->kind == (take ? Order::Kind::limit : Order::Kind::market) && price
                      && record.amount(take ? Amount::takePrice : Amount::stopPrice) == *expectedPrice;
            // Only the take leg is a limit order, so only its own limit price is compared. Testing
            // ok first keeps a null order from being read here and in the next steps.
            if (ok && take)
                ok = order->amount(OrderAmount::limitPrice) == *expectedPrice;
            if (ok)
                ok = order->amount(OrderAmount::reservedCash) == QuantDecimal::zero
                     && order->amount(OrderAmount::reservedQuantity) == QuantDecimal::zero;
            const bool legAccepted = ok && values->status == Order::Status::accepted;
            // Just an accepted leg must match what the group holds now: after a partial exit from
            // 10 to 4 it must be for 4. A filled or cancelled leg may keep another quantity.
            if (ok && legAccepted)
                ok = active && order->amount(OrderAmount::quantity) == quantity;
            if (!ok)
                broken("Protection child/shared reservation invariant");
            claimed.insert(legId);
            filledLegs += values->status == Order::Status::filled ? 1 : 0;
            acceptedLegs += legAccepted ? 1 : 0;
        }

        // One cancels other.
        if (filledLegs > 1 || (active && acceptedLegs == 0) || (!active && acceptedLegs > 0)
            || (filledLegs > 0 && group.status != Group::Status::closed))
            broken("Protection OCO invariant");
    }
    // The check from the other side: an order that calls itself a leg must have been claimed by
    // one of the groups above.
    for (const QuantCashOrderHandle &order : orders.handles()) {
        if (order->isMap() && order->values().leg != Order::Leg::none
            && !claimed.contains(Order::text(order->values().orderId)))
            broken("Unowned protection leg");
    }
}

} // namespace tavrin
