#pragma once

#include "app/dataSdk/enums/market_type.h"
#include "app/dataSdk/model/market_dto.h"

#include <optional>

namespace tavrin {

// Picks one market's entry out of a per-market holder.

// The entry of the plain channel's market; the depth, candle and trade
// channels have none.
template <typename T>
std::optional<T> byType(const MarketDTO<T> &holder, MarketType channel)
{
    const std::optional<MarketTypeEnum> market = marketTypeEnum(channel);
    if (!market)
        return std::nullopt;
    return holder.*MarketDTO<T>::entries[static_cast<std::size_t>(*market)];
}

// The entry under exactly this market name ("forex", ..., "indices",
// case-sensitive); any other text has none.
template <typename T>
std::optional<T> byTypeStr(const MarketDTO<T> &holder, QStringView name)
{
    for (std::size_t i = 0; i < MarketDTO<T>::keys.size(); ++i) {
        if (MarketDTO<T>::keys[i] == name)
            return holder.*MarketDTO<T>::entries[i];
    }
    return std::nullopt;
}

} // namespace tavrin
