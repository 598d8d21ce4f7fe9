#pragma once

#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace tavrin {

// A decimal member of a record's typed values and its key in the record's
// stored map.
template <typename Values>
struct QuantCashAmountKey {
    QuantDecimal Values::*member;
    const QString *key;
};

// Reads the decimal text under each key into its member, once (find gives
// the value under a key, or nullptr); returns, by the keys' places, those
// whose member holds no text that reads (their use reads the map again,
// and so fails as the reading of the map always has).
template <typename Values, std::size_t N, typename Find>
std::uint32_t quantCashReadAmounts(const Find &find, const std::array<QuantCashAmountKey<Values>, N> &keys,
                                   Values &values)
{
    static_assert(N <= 32);
    std::uint32_t unread = 0;
    for (std::size_t slot = 0; slot < N; ++slot) {
        const JsonValue *text = find(*keys[slot].key);
        try {
            if (text && text->isString()) {
                values.*keys[slot].member = QuantDecimal::parse(text->asString());
                continue;
            }
        } catch (const FormatException &) {
        }
        unread |= 1u << slot;
    }
    return unread;
}

// The same of the members of map.
template <typename Values, std::size_t N>
std::uint32_t quantCashReadAmounts(const JsonObject &map, const std::array<QuantCashAmountKey<Values>, N> &keys,
                                   Values &values)
{
    return quantCashReadAmounts([&map](const QString &key) { return map.find(key); }, keys, values);
}

} // namespace tavrin
