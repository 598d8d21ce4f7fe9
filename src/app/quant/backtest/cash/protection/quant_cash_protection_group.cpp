/*
 * Moves a protection group between its stored JSON map and typed values. Reading fills the typed
 * group and marks, one bit each, the amounts whose text did not parse; amount() reads a marked one
 * again from the kept map, so the failure appears at its use and not at loading. A change makes a
 * new record from an earlier one, which carries over the base map, the marks and the change flags.
 * Writing edits a copy of the base map when it is an object, and builds an opened group's map from
 * the typed fields.
 */
#include "app/quant/backtest/cash/protection/quant_cash_protection_group.h"

#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_order_record.h"
#include "app/utils/errors/exceptions.h"

#include <array>

namespace tavrin {

namespace {

using K = QuantCashKeys;
using W = QuantCashWords;
using J = QuantCashJson;
using Group = QuantCashProtectionGroup;
using Amount = QuantCashGroupRecord::Amount;

const QString &keyOf(Amount amount)
{
    // The enum value is the index, so the keys must stay in the declaration order of Amount:
    // takePrice is 3 and picks the fourth key.
    static const std::array<const QString *, 4> keys{&K::quantity, &K::originalQuantity, &K::stopPrice,
                                                     &K::takePrice};
    return *keys[std::size_t(amount)];
}

std::uint8_t bitOf(Amount amount)
{
    // quantity gives 1, originalQuantity 2, stopPrice 4 and takePrice 8.
    return std::uint8_t(1u << unsigned(amount));
}

// The decimal of the text under key; false when there is none that reads.
bool readAmount(const JsonObject &map, const QString &key, QuantDecimal &value)
{
    const JsonValue *text = map.find(key);
    if (!text || !text->isString())
        return false;
    try {
        // Assigned only once parsing has succeeded, so a text that fails leaves the caller's
        // amount as it was.
        value = QuantDecimal::parse(text->asString());
        return true;
    } catch (const FormatException &) {
        return false;
    }
}

} // namespace

Group::Status Group::statusOf(QStringView text)
{
    // An unknown word becomes other and is lost to the typed group; it survives in the base map,
    // which written() leaves alone until the status is changed.
    return text == W::active      ? Status::active
           : text == W::closed    ? Status::closed
           : text == W::cancelled ? Status::cancelled
           : text == W::ended     ? Status::ended
           : text == W::failed    ? Status::failed
                                  : Status::other;
}

const QString &Group::textOf(Status status)
{
    // Static because a reference to it is returned and must outlive the call.
    static const QString none;
    switch (status) {
    case Status::active:
        return W::active;
    case Status::closed:
        return W::closed;
    case Status::cancelled:
        return W::cancelled;
    case Status::ended:
        return W::ended;
    case Status::failed:
        return W::failed;
    case Status::other:
        break;
    }
    return none;
}

QuantCashGroupRecord::QuantCashGroupRecord(QuantCashProtectionGroup group, JsonValue quantityText)
    : group_(std::move(group)), quantityText_(std::move(quantityText))
{
    findStopOrder();
}

QuantCashGroupRecord::QuantCashGroupRecord(const JsonValue &stored) : base_(stored), form_(stored)
{
    if (!stored.isObject()) {
        isMap_ = false;
        // All four amounts are marked, so amount() never hands out the default values of something
        // that is not a map. The status stays other, so active() is false.
        unread_ = 0x0f;
        return;
    }
    const JsonObject &map = stored.asObject();
    group_.groupId = J::text(map, K::groupId);
    group_.entryOrderId = J::text(map, K::entryOrderId);
    group_.status = Group::statusOf(J::text(map, K::status));
    group_.reason = J::text(map, K::reason);
    group_.activeFromBar = J::integer(map, K::activeFromBar);
    // Read again at its use, which fails as the reading of the map.
    if (!readAmount(map, K::quantity, group_.quantity))
        unread_ |= bitOf(Amount::quantity);
    if (!readAmount(map, K::originalQuantity, group_.originalQuantity))
        unread_ |= bitOf(Amount::originalQuantity);
    for (const Amount price : {Amount::stopPrice, Amount::takePrice}) {
        std::optional<QuantDecimal> &member = price == Amount::stopPrice ? group_.stopPrice : group_.takePrice;
        QuantDecimal value;
        if (readAmount(map, keyOf(price), value)) {
            member = value;
            continue;
        }
        // A price that is present but unreadable still has to count as present in the typed group,
        // hence a placeholder zero. The bit set below keeps amount() from returning it.
        if (map.contains(keyOf(price)))
            member = QuantDecimal::zero; // present: its failure is met at its use
        unread_ |= bitOf(price);
    }
    if (map.contains(K::takeOrderId))
        group_.takeOrderId = J::text(map, K::takeOrderId);
    if (map.contains(K::stopOrderId))
        group_.stopOrderId = J::text(map, K::stopOrderId);
    findStopOrder();
}

// The new quantity is a typed value, so its mark is cleared while the others stay: marks 0x05
// (quantity and stop price) become 0x04. Change flags add up over successive records, because the
// base map stays the one first read. form_ is not taken over, since the earlier stored form no
// longer fits.
QuantCashGroupRecord::QuantCashGroupRecord(const QuantCashGroupRecord &before, const QuantDecimal &quantity,
                                           std::optional<QuantCashProtectionGroup::Status> status,
                                           const QString &reason)
    : group_(before.group_),
      stopOrderIndex_(before.stopOrderIndex_),
      unread_(std::uint8_t(before.unread_ & ~bitOf(Amount::quantity))),
      isMap_(before.isMap_),
      base_(before.base_),
      changed_(std::uint8_t(before.changed_ | quantityChanged)),
      quantityText_(before.quantityText_)
{
    group_.quantity = quantity;
    // Without a status, the reason argument is ignored and the earlier reason stays.
    if (status) {
        group_.status = *status;
        group_.reason = reason;
        changed_ |= statusChanged;
    }
}

void QuantCashGroupRecord::findStopOrder()
{
    if (group_.stopOrderId)
        stopOrderIndex_ = QuantCashOrderRecord::indexOf(*group_.stopOrderId);
}

QuantDecimal QuantCashGroupRecord::amount(Amount amount) const
{
    // With marks 0x04, takePrice shifts by 3 and gets 0, so the typed value is returned; stopPrice
    // shifts by 2 and gets 1, so the map is read again.
    if (!((unread_ >> unsigned(amount)) & 1u)) {
        switch (amount) {
        case Amount::quantity:
            return group_.quantity;
        case Amount::originalQuantity:
            return group_.originalQuantity;
        case Amount::stopPrice:
            // Reached without a price only by a group that was opened without this leg; a price
            // absent from a restored map has its bit set and is read from the map below.
            return group_.stopPrice ? *group_.stopPrice : J::d(static_cast<const JsonValue *>(nullptr));
        case Amount::takePrice:
            return group_.takePrice ? *group_.takePrice : J::d(static_cast<const JsonValue *>(nullptr));
        }
    }
    if (!isMap_)
        throw StateError(QStringLiteral("Cash metadata invariant"));
    return J::d(base_.asObject(), keyOf(amount));
}

JsonValue QuantCashGroupRecord::groupIdValue() const
{
    // Taken raw from the map, because the typed id is empty for an id that is no text and would
    // hide what was stored.
    return base_.isObject() ? base_.asObject().value(K::groupId) : JsonValue(group_.groupId);
}

const JsonValue &QuantCashGroupRecord::json() const
{
    return form_.json([this] { return written(); });
}

bool QuantCashGroupRecord::isStoredAs(const JsonValue &value) const
{
    return isMap_ && form_.isStoredAs(value, [this] { return written(); });
}

JsonValue QuantCashGroupRecord::written() const
{
    if (!base_.isNull()) {
        if (!base_.isObject())
            return base_;
        // The members set in their place, as the map has always been
        // changed.
        JsonObject map = base_.asObject();
        // Only flagged members are replaced, so an amount that did not parse is written back
        // exactly as it was stored.
        if (changed_ & quantityChanged)
            map.insert(K::quantity, group_.quantity.toString());
        if (changed_ & statusChanged) {
            map.insert(K::status, Group::textOf(group_.status));
            map.insert(K::reason, group_.reason);
        }
        return map;
    }
    JsonObject map;
    // Seven members that are written every time plus up to four for the legs.
    map.reserve(11);
    map.append(K::groupId, group_.groupId);
    map.append(K::entryOrderId, group_.entryOrderId);
    // A group opened over "10" and later cut to 4 writes the new quantity here, while the original
    // quantity below keeps the entry's own text "10".
    map.append(K::quantity, (changed_ & quantityChanged) ? JsonValue(group_.quantity.toString()) : quantityText_);
    map.append(K::originalQuantity, quantityText_);
    map.append(K::status, Group::textOf(group_.status));
    map.append(K::reason, group_.reason);
    map.append(K::activeFromBar, group_.activeFromBar.value_or(0));
    if (group_.stopPrice)
        map.append(K::stopPrice, group_.stopPrice->toString());
    if (group_.takePrice)
        map.append(K::takePrice, group_.takePrice->toString());
    if (group_.takeOrderId)
        map.append(K::takeOrderId, *group_.takeOrderId);
    if (group_.stopOrderId)
        map.append(K::stopOrderId, *group_.stopOrderId);
    return map;
}

} // namespace tavrin
