/*
 * Numbers the seven markets 0 to 6, each with a name and a Chinese label. The MarketType table
 * ties its plain channels to these members, and channelOf goes back from a market code to the
 * channel.
 */
#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The market of an instrument.
enum class MarketTypeEnum { forex, spot, crypto, stock, etf, fund, indices };

template <>
struct EnumTraits<MarketTypeEnum> {
    using E = MarketTypeEnum;
    using M = LabelledMember<E>;
    static constexpr QStringView typeName = u"MarketTypeEnum";
    static constexpr bool hasLookup = true;
    static constexpr std::array members{
        M{E::forex, u"forex", 0, u"外汇"},
        M{E::spot, u"spot", 1, u"商品"},
        M{E::crypto, u"crypto", 2, u"电子货币"},
        M{E::stock, u"stock", 3, u"股票"},
        M{E::etf, u"etf", 4, u"ETF"},
        M{E::fund, u"fund", 5, u"基金"},
        M{E::indices, u"indices", 6, u"指数"},
    };
};
static_assert(inDeclarationOrder<MarketTypeEnum>());

} // namespace tavrin
