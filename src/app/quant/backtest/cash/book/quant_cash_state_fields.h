#pragma once

#include "app/utils/json/json_value.h"

#include <array>
#include <cstring>

namespace tavrin {

// Whether two texts are the same. Keys the book wrote share the storage of
// its key texts (and a typed bar's ids the configuration's), so most
// comparisons end at the first test.
inline bool quantCashSameText(const QString &a, const QString &b) noexcept
{
    return a.size() == b.size()
           && (a.constData() == b.constData()
               || std::memcmp(a.constData(), b.constData(), std::size_t(a.size()) * sizeof(QChar)) == 0);
}

// The first member of map under each of count keys, found in one pass: each
// member is first tried against the key after the last one found (the maps
// the book reads mostly hold their keys in the order it asks for them).
// found[i] is set to the value under keys[i], or nullptr when map lacks it.
void quantCashFindMembers(const JsonObject &map, const QString *const *keys, int count, const JsonValue **found);
// The index of key among the count keys, or -1; the key at hint (and the
// one after it) is tried first.
int quantCashKeyIndex(const QString *const *keys, int count, const QString &key, int hint);

// The top-level fields of a cash book's state, found in one pass over its
// members: the audit and a stage read most of them, and a look-up by key
// per field walks the map again each time. A state the book wrote has its
// fields in the order below, so each member is first tried against the
// field after the last one found. When a key occurs twice the first
// occurrence counts, as in a look-up by key.
class QuantCashStateFields {
public:
    enum Field {
        format,
        config,
        revision,
        cash,
        quantity,
        cost,
        realizedPnl,
        groups,
        orders,
        fills,
        barIndex,
        lastBar,
        closed,
        finishReason,
        count
    };

    explicit QuantCashStateFields(const JsonObject &state);

    // The key of the field in the state.
    static const QString &key(Field field) noexcept;
    // The field of a key, or -1 (hint: the field to try first).
    static int fieldOf(const QString &key, int hint) noexcept;

    // The field's value, or nullptr when the state lacks it.
    const JsonValue *find(Field field) const noexcept { return values_[field]; }
    // The field's value, or null when the state lacks it.
    const JsonValue &value(Field field) const noexcept;
    bool contains(Field field) const noexcept { return values_[field] != nullptr; }

private:
    std::array<const JsonValue *, count> values_{};
};

} // namespace tavrin
