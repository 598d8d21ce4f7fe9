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
        int field = -1;
        // The key texts of a state the book wrote are its own: the field
        // after the last one (or the one after that, past an absent
        // groups) holds the very text.
        for (int ahead = 0; ahead < 2 && field < 0; ++ahead) {
            const int candidate = (next + ahead) % count;
            if (member.key.constData() == kKeys[candidate]->constData()
                && member.key.size() == kKeys[candidate]->size())
                field = candidate;
        }
        for (int tried = 0; tried < count && field < 0; ++tried) {
            const int candidate = (next + tried) % count;
            if (sameKey(*kKeys[candidate], member.key))
                field = candidate;
        }
        if (field < 0)
            continue;
        if (!values_[std::size_t(field)])
            values_[std::size_t(field)] = &member.value;
        next = (field + 1) % count;
    }
}

const JsonValue &QuantCashStateFields::value(Field field) const noexcept
{
    static const JsonValue null;
    const JsonValue *found = values_[field];
    return found ? *found : null;
}

} // namespace tavrin
