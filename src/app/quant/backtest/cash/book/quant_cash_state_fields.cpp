#include "app/quant/backtest/cash/book/quant_cash_state_fields.h"

#include "app/quant/backtest/cash/book/quant_cash_keys.h"

#include <cstring>

namespace tavrin {

namespace {

using K = QuantCashKeys;

// The keys in the order of QuantCashStateFields::Field.
const QString *const kKeys[QuantCashStateFields::count] = {
    &K::format,   &K::config, &K::revision, &K::cash,     &K::quantity, &K::cost,   &K::realizedPnl,
    &K::groups,   &K::orders, &K::fills,    &K::barIndex, &K::lastBar,  &K::closed, &K::finishReason,
};

// Keys the book wrote share the storage of its key texts, so most
// comparisons end at the first test.
bool sameKey(const QString &a, const QString &b) noexcept
{
    return a.size() == b.size()
           && (a.constData() == b.constData()
               || std::memcmp(a.constData(), b.constData(), std::size_t(a.size()) * sizeof(QChar)) == 0);
}

} // namespace

QuantCashStateFields::QuantCashStateFields(const JsonObject &state)
{
    int next = 0;
    for (const JsonMember &member : state) {
        // The key texts of a state the book wrote are its own: the field
        // after the last one (or the one after that, past an absent
        // groups) holds the very text.
        const QChar *key = member.key.constData();
        int field = -1;
        if (next < count && key == kKeys[next]->constData() && member.key.size() == kKeys[next]->size())
            field = next;
        else if (next + 1 < count && key == kKeys[next + 1]->constData()
                 && member.key.size() == kKeys[next + 1]->size())
            field = next + 1;
        for (int candidate = 0; candidate < count && field < 0; ++candidate) {
            if (sameKey(*kKeys[candidate], member.key))
                field = candidate;
        }
        if (field < 0)
            continue;
        if (!values_[std::size_t(field)])
            values_[std::size_t(field)] = &member.value;
        next = field + 1;
    }
}

const JsonValue &QuantCashStateFields::value(Field field) const noexcept
{
    static const JsonValue null;
    const JsonValue *found = values_[field];
    return found ? *found : null;
}

} // namespace tavrin
