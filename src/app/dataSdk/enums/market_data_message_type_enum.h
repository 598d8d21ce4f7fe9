#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The kind of a market-data subscription message.
enum class MarketDataMessageTypeEnum { subQuoteData, subDepthData };

template <>
struct EnumTraits<MarketDataMessageTypeEnum> {
    static constexpr QStringView typeName = u"MarketDataMessageTypeEnum";
    static constexpr bool hasLookup = false;
    static constexpr std::array members{
        LabelledMember<MarketDataMessageTypeEnum>{MarketDataMessageTypeEnum::subQuoteData, u"subQuoteData", 1, u"订阅行情数据"},
        LabelledMember<MarketDataMessageTypeEnum>{MarketDataMessageTypeEnum::subDepthData, u"subDepthData", 3, u"订阅深度行情"},
    };
};
static_assert(inDeclarationOrder<MarketDataMessageTypeEnum>());

} // namespace tavrin
