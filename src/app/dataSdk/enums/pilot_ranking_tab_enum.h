#pragma once

#include "app/dataSdk/enums/api_enum.h"
#include "app/dataSdk/enums/market_type_enum.h"

namespace tavrin {

// A tab of the pilot rankings: a translation key and the market whose
// pilots it lists (none for the comprehensive tab). There is no member
// with the value 1.
enum class PilotRankingTabEnum { comprehensive, forexMaster, commodityKing, cryptoExpert };

struct PilotRankingTabMember {
    PilotRankingTabEnum member;
    QStringView name;
    qint64 value;
    QStringView titleKey;
    std::optional<MarketTypeEnum> marketType;
};

template <>
struct EnumTraits<PilotRankingTabEnum> {
    using E = PilotRankingTabEnum;
    using M = PilotRankingTabMember;
    static constexpr QStringView typeName = u"PilotRankingTabEnum";
    static constexpr bool hasLookup = false;
    static constexpr std::array members{
        M{E::comprehensive, u"comprehensive", 0, u"pilotRanking_tabComprehensive", std::nullopt},
        M{E::forexMaster, u"forexMaster", 2, u"pilotRanking_tabForexMaster", MarketTypeEnum::forex},
        M{E::commodityKing, u"commodityKing", 3, u"pilotRanking_tabCommodityKing", MarketTypeEnum::spot},
        M{E::cryptoExpert, u"cryptoExpert", 4, u"pilotRanking_tabCryptoExpert", MarketTypeEnum::crypto},
    };
};
static_assert(inDeclarationOrder<PilotRankingTabEnum>());

constexpr QStringView titleKey(PilotRankingTabEnum member)
{
    return enumEntry(member).titleKey;
}

constexpr std::optional<MarketTypeEnum> marketType(PilotRankingTabEnum member)
{
    return enumEntry(member).marketType;
}

} // namespace tavrin
