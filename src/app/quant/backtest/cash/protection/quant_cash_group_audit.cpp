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
std::optional<JsonObject> orderById(const JsonArray &orders, QStringView id)
{
    static constexpr QStringView prefix = u"order:";
    if (!id.startsWith(prefix))
        return std::nullopt;
    bool ok = false;
    const qlonglong n = id.mid(prefix.size()).toLongLong(&ok);
    if (!ok || n < 1 || n > orders.size() || !orders.at(qsizetype(n - 1)).isObject())
        return std::nullopt;
    const JsonObject &order = orders.at(qsizetype(n - 1)).asObject();
    if (J::text(order, K::orderId) != id)
        return std::nullopt;
    return order;
}

// The last fill of the order, or nullptr.
const QuantCashFill *fillOf(const QuantCashFills &fills, QStringView orderId)
{
    for (qsizetype i = fills.size() - 1; i >= 0; --i) {
        if (fills.at(i).isMap() && fills.at(i).fill().orderId == orderId)
            return &fills.at(i).fill();
    }
    return nullptr;
}

} // namespace

void QuantCashGroupAudit::checkGroups(const QuantCashGroups &groups, const JsonArray &orders,
                                     const QuantCashFills &fills, const QuantCashConfig &rules,
                                     const QuantSchemaValidator &validator, bool bookOpen,
                                     const QuantCashGroups *auditedGroups)
{
    using Group = QuantCashProtectionGroup;
    using Amount = QuantCashGroupRecord::Amount;
    QSet<QString> groupIds;
    QSet<QString> claimed;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QuantCashGroupRecord &record = groups.at(i);
        if (!record.isMap())
            broken("Protection group identity/quantity invariant");
        const Group &group = record.group();
        const bool unchanged =
            auditedGroups && i < auditedGroups->size() && groups.handle(i) == auditedGroups->handle(i);
        if (!unchanged)
            validator.validate(u"Id", record.groupIdValue());
        const QString &groupId = group.groupId;
        const QString &entryId = group.entryOrderId;
        const std::optional<JsonObject> entry = orderById(orders, entryId);
        const QuantCashFill *entryFill = fillOf(fills, entryId);
        if (!entry || !entryFill || !entry->value(K::attachedProtection).isObject() || !entry->contains(K::fillPrice))
            broken("Protection group identity/quantity invariant");
        const QuantCashProtection::Prices expected = QuantCashProtection::protectionPrices(
            rules, entry->value(K::attachedProtection).asObject(), J::d(*entry, K::fillPrice));

        // Identity and quantity.
        const bool active = group.status == Group::Status::active;
        const QuantDecimal quantity = record.amount(Amount::quantity);
        const QuantDecimal original = record.amount(Amount::originalQuantity);
        const std::optional<qint64> &fillBar = entryFill->barIndex;
        const bool identity =
            !groupIds.contains(groupId) && groupId == QStringLiteral("group:") + entryId
            && J::text(*entry, K::side) == W::buy && J::text(*entry, K::status) == W::filled
            && J::text(*entry, K::groupId) == groupId && original == J::d(*entry, K::quantity)
            && quantity >= QuantDecimal::zero && quantity <= original && fillBar
            && group.activeFromBar == std::optional<qint64>(*fillBar + 1) && group.status != Group::Status::other
            && (active ? quantity > QuantDecimal::zero && bookOpen : quantity == QuantDecimal::zero);
        if (!identity)
            broken("Protection group identity/quantity invariant");
        groupIds.insert(groupId);

        // Legs, take then stop.
        int filledLegs = 0;
        int acceptedLegs = 0;
        for (const QString *leg : {&W::take, &W::stop}) {
            const bool take = leg == &W::take;
            const std::optional<QuantDecimal> &expectedPrice = take ? expected.take : expected.stop;
            const std::optional<QuantDecimal> &price = take ? group.takePrice : group.stopPrice;
            const std::optional<QString> &id = take ? group.takeOrderId : group.stopOrderId;
            if (!expectedPrice) {
                if (price || id)
                    broken("Disabled protection leg exists");
                continue;
            }
            static const QString none;
            const QString &legId = id ? *id : none;
            const std::optional<JsonObject> order = orderById(orders, legId);
            bool ok = order && !claimed.contains(legId) && J::text(*order, K::groupId) == groupId
                      && J::text(*order, K::protectionLeg) == *leg && J::text(*order, K::side) == W::sell
                      && J::text(*order, K::kind) == (take ? W::limit : W::market) && price
                      && record.amount(take ? Amount::takePrice : Amount::stopPrice) == *expectedPrice;
            if (ok && take)
                ok = J::d(*order, K::limitPrice) == *expectedPrice;
            if (ok)
                ok = J::d(*order, K::reservedCash) == QuantDecimal::zero
                     && J::d(*order, K::reservedQuantity) == QuantDecimal::zero;
            const bool legAccepted = ok && J::text(*order, K::status) == W::accepted;
            if (ok && legAccepted)
                ok = active && J::d(*order, K::quantity) == quantity;
            if (!ok)
                broken("Protection child/shared reservation invariant");
            claimed.insert(legId);
            filledLegs += J::text(*order, K::status) == W::filled ? 1 : 0;
            acceptedLegs += legAccepted ? 1 : 0;
        }

        // One cancels other.
        if (filledLegs > 1 || (active && acceptedLegs == 0) || (!active && acceptedLegs > 0)
            || (filledLegs > 0 && group.status != Group::Status::closed))
            broken("Protection OCO invariant");
    }
    for (const JsonValue &value : orders) {
        if (value.isObject() && value.asObject().contains(K::protectionLeg)
            && !claimed.contains(J::text(value.asObject(), K::orderId)))
            broken("Unowned protection leg");
    }
}

} // namespace tavrin
