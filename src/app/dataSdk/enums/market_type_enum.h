#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The market of an instrument.
enum class MarketTypeEnum { forex, spot, crypto, stock, etf, fund, indices };

template <>
struct EnumTraits<MarketTypeEnum> {
    static constexpr QStringView typeName = u"MarketTypeEnum";
    static constexpr bool hasLookup = true;
    static constexpr std::array members{
        LabelledMember<MarketTypeEnum>{MarketTypeEnum::forex, u"forex", 0, u"外汇"},
        LabelledMember<MarketTypeEnum>{MarketTypeEnum::spot, u"spot", 1, u"商品"},
        LabelledMember<MarketTypeEnum>{MarketTypeEnum::crypto, u"crypto", 2, u"电子货币"},
        LabelledMember<MarketTypeEnum>{MarketTypeEnum::stock, u"stock", 3, u"股票"},
        LabelledMember<MarketTypeEnum>{MarketTypeEnum::etf, u"etf", 4, u"ETF"},
        LabelledMember<MarketTypeEnum>{MarketTypeEnum::fund, u"fund", 5, u"基金"},
        LabelledMember<MarketTypeEnum>{MarketTypeEnum::indices, u"indices", 6, u"指数"},
    };
};
static_assert(inDeclarationOrder<MarketTypeEnum>());

} // namespace tavrin
