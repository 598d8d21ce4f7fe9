/*
 * Holds one fill as typed values beside its JSON form. A fill made by the book starts from the
 * values, and written() builds its map; a stored fill starts from the map, and the constructor
 * reads the values out of it. Amounts that do not read are marked by bit in unread_, and amount()
 * raises their failure when one is asked for.
 */
#include "app/quant/backtest/cash/book/quant_cash_fill.h"

#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_record_amounts.h"
#include "app/utils/errors/exceptions.h"

#include <array>

namespace tavrin {

namespace {

using K = QuantCashKeys;
using W = QuantCashWords;
using J = QuantCashJson;

using AmountKey = QuantCashAmountKey<QuantCashFill>;

// The position in this table is the amount's bit in unread_, so reading and lookup must use the
// same order: quantity is bit 0 and cashRounding bit 6.
const std::array<AmountKey, 7> &amountKeys()
{
    static const std::array<AmountKey, 7> keys{{{&QuantCashFill::quantity, &K::quantity},
                                                 {&QuantCashFill::price, &K::price},
                                                 {&QuantCashFill::gross, &K::gross},
                                                 {&QuantCashFill::fee, &K::fee},
                                                 {&QuantCashFill::cashFlow, &K::cashFlow},
                                                 {&QuantCashFill::allocatedCost, &K::allocatedCost},
                                                 {&QuantCashFill::cashRounding, &K::cashRounding}}};
    return keys;
}

std::size_t slotOf(QuantCashFillRecord::Amount member)
{
    const std::array<AmountKey, 7> &keys = amountKeys();
    std::size_t slot = 0;
    // The loop has no end check, so member must be in the table; a new amount in QuantCashFill
    // needs an entry there. For price it stops at slot 1.
    while (keys[slot].member != member)
        ++slot;
    return slot;
}

} // namespace

QuantCashFillRecord::QuantCashFillRecord(const JsonValue &stored) : form_(stored)
{
    if (!stored.isObject()) {
        isMap_ = false;
        hasOrderId_ = false;
        // Seven set bits, one for each amount, so amount() throws for whichever is asked.
        unread_ = 0x7f;
        return;
    }
    const JsonObject &map = stored.asObject();
    const JsonValue *id = map.find(K::orderId);
    hasOrderId_ = id && id->isString();
    if (hasOrderId_)
        fill_.orderId = id->asString();
    const QString &side = J::text(map, K::side);
    // A missing or unknown side does not fail here but becomes other, left for the reader of the
    // fill to judge.
    fill_.side = side == W::buy ? QuantCashFill::Side::buy
                 : side == W::sell ? QuantCashFill::Side::sell
                                   : QuantCashFill::Side::other;
    unread_ = std::uint8_t(quantCashReadAmounts(map, amountKeys(), fill_));
    fill_.barIndex = J::integer(map, K::barIndex);
    if (const JsonValue *phase = map.find(K::phase); phase && phase->isString())
        fill_.phase = phase->asString();
}

QuantDecimal QuantCashFillRecord::amount(Amount member) const
{
    if (!unread_)
        return fill_.*member;
    const std::size_t slot = slotOf(member);
    // If only fee failed, unread_ is 8 (bit 3): gross, at slot 2, is still returned, while fee
    // goes on to the failure below.
    if (!((unread_ >> slot) & 1u))
        return fill_.*member;
    // Checked before the map is used, since a value that is no object has no member to read.
    if (!isMap_)
        throw StateError(QStringLiteral("Cash metadata invariant"));
    // Reading the same member again raises the reader's own failure, so no exception has to be
    // stored.
    return J::d(form_.given().asObject(), *amountKeys()[slot].key);
}

const JsonValue &QuantCashFillRecord::json() const
{
    return form_.json([this] { return written(); });
}

JsonValue QuantCashFillRecord::written() const
{
    const bool buy = fill_.side == QuantCashFill::Side::buy;
    JsonObject map;
    // Ten members are always written, and phase makes eleven.
    map.reserve(11);
    map.append(K::orderId, fill_.orderId);
    // Anything but buy is written as sell, so the side has to be settled before a made fill is
    // written.
    map.append(K::side, buy ? W::buy : W::sell);
    map.append(K::quantity, fill_.quantity.toString());
    map.append(K::price, fill_.price.toString());
    map.append(K::gross, fill_.gross.toString());
    map.append(K::fee, fill_.fee.toString());
    map.append(K::cashFlow, fill_.cashFlow.toString());
    map.append(K::allocatedCost, fill_.allocatedCost.toString());
    map.append(K::cashRounding, fill_.cashRounding.toString());
    // A fill without a bar index is written with 0.
    map.append(K::barIndex, fill_.barIndex.value_or(0));
    if (fill_.phase)
        map.append(K::phase, *fill_.phase);
    return map;
}

bool QuantCashFillRecord::isStoredAs(const JsonValue &value) const
{
    return isMap_ && form_.isStoredAs(value, [this] { return written(); });
}

} // namespace tavrin
