/*
 * Gives the two kinds of market-data subscription their numbers, names and Chinese labels in a
 * compile-time table.
 */
#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The kind of a market-data subscription message.
enum class MarketDataMessageTypeEnum { subQuoteData, subDepthData };

template <>
struct EnumTraits<MarketDataMessageTypeEnum> {
    using E = MarketDataMessageTypeEnum;
    using M = LabelledMember<E>;
    static constexpr QStringView typeName = u"MarketDataMessageTypeEnum";
    static constexpr bool hasLookup = false;
    // The values are not the enumerator positions: subDepthData sits at position 1 but has the
    // value 3.
    static constexpr std::array members{
        M{E::subQuoteData, u"subQuoteData", 1, u"订阅行情数据"},
        M{E::subDepthData, u"subDepthData", 3, u"订阅深度行情"},
    };
};
static_assert(inDeclarationOrder<MarketDataMessageTypeEnum>());

} // namespace tavrin
