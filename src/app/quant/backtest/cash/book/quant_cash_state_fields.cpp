/*
 * Matches the members of a map to a fixed key table in one pass, carrying the expected next key
 * along as a hint. The class keeps pointers to the values it found, not copies, so the map must
 * outlive it unchanged.
 */
#include "app/quant/backtest/cash/book/quant_cash_state_fields.h"

#include "app/quant/backtest/cash/book/quant_cash_keys.h"

#include <algorithm>

namespace tavrin {

namespace {

using K = QuantCashKeys;

// The keys in the order of QuantCashStateFields::Field.
const QString *const kKeys[QuantCashStateFields::count] = {
    &K::format,   &K::config, &K::revision, &K::cash,     &K::quantity, &K::cost,   &K::realizedPnl,
    &K::groups,   &K::orders, &K::fills,    &K::barIndex, &K::lastBar,  &K::closed, &K::finishReason,
};

} // namespace

int quantCashKeyIndex(const QString *const *keys, int count, const QString &key, int hint)
{
    // The key at the hint, or the one after it (past a key the map lacks),
    // mostly matches at once.
    if (hint < count && quantCashSameText(*keys[hint], key))
        return hint;
    // With hint 3 (cash) and a map that lacks cash, the next member, quantity, matches here at 4.
    if (hint + 1 < count && quantCashSameText(*keys[hint + 1], key))
        return hint + 1;
    // Members out of order, repeated or unknown end up in this full scan; so does a hint equal to
    // count.
    for (int candidate = 0; candidate < count; ++candidate) {
        if (quantCashSameText(*keys[candidate], key))
            return candidate;
    }
    return -1;
}

void quantCashFindMembers(const JsonObject &map, const QString *const *keys, int count, const JsonValue **found)
{
    std::fill(found, found + count, nullptr);
    int next = 0;
    for (const JsonMember &member : map) {
        const int field = quantCashKeyIndex(keys, count, member.key, next);
        if (field < 0)
            continue;
        // Only an empty slot is filled, so a repeated key cannot displace the first value.
        if (!found[field])
            found[field] = &member.value;
        next = field + 1;
    }
}

QuantCashStateFields::QuantCashStateFields(const JsonObject &state)
{
    quantCashFindMembers(state, kKeys, count, values_.data());
}

int QuantCashStateFields::fieldOf(const QString &key, int hint) noexcept
{
    return quantCashKeyIndex(kKeys, count, key, hint);
}

const QString &QuantCashStateFields::key(Field field) noexcept
{
    return *kKeys[field];
}

const JsonValue &QuantCashStateFields::value(Field field) const noexcept
{
    // Static, so the reference returned for a missing field stays valid.
    static const JsonValue null;
    const JsonValue *found = values_[field];
    return found ? *found : null;
}

} // namespace tavrin
