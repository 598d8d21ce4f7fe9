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

// Reads the decimal text under each key of map into its member, once;
// returns, by the keys' places, those whose member holds no text that
// reads (their use reads the map again, and so fails as the reading of
// the map always has).
template <typename Values, std::size_t N>
std::uint32_t quantCashReadAmounts(const JsonObject &map, const std::array<QuantCashAmountKey<Values>, N> &keys,
                                   Values &values)
{
    static_assert(N <= 32);
    std::uint32_t unread = 0;
    for (std::size_t slot = 0; slot < N; ++slot) {
        const JsonValue *text = map.find(*keys[slot].key);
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

} // namespace tavrin
