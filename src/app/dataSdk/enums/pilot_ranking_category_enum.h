#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The heat-map category of a pilot ranking. In place of a label each member
// carries a translation key and an emoji.
enum class PilotRankingCategoryEnum {
    profitStar,
    doubleMaster,
    preciseTrader,
    diligentTrader,
    longLivedTrader,
    shortTermMaster,
    longTermTrader,
    darkHorse,
    steadyPilot,
    popularPilot,
    lostPilot,
};

struct PilotRankingCategoryMember {
    PilotRankingCategoryEnum member;
    QStringView name;
    qint64 value;
    QStringView titleKey;
    QStringView icon;
};

template <>
struct EnumTraits<PilotRankingCategoryEnum> {
    using E = PilotRankingCategoryEnum;
    using M = PilotRankingCategoryMember;
    static constexpr QStringView typeName = u"PilotRankingCategoryEnum";
    static constexpr bool hasLookup = true;
    // The icons are spelt as code points: some are sequences with joiners
    // and variation selectors that an editor would not show.
    static constexpr std::array members{
        M{E::profitStar, u"profitStar", 0, u"pilotRanking_heatMapProfitStar", u"\U0001F451"},
        M{E::doubleMaster, u"doubleMaster", 1, u"pilotRanking_heatMapDoubleMaster", u"\U0001F525"},
        M{E::preciseTrader, u"preciseTrader", 2, u"pilotRanking_heatMapPreciseTrader", u"\U0001F3AF"},
        M{E::diligentTrader, u"diligentTrader", 3, u"pilotRanking_heatMapDiligentTrader",
          u"\U0001F3C3\U0001F3FB\u200D\u2642\uFE0F"},
        M{E::longLivedTrader, u"longLivedTrader", 4, u"pilotRanking_heatMapLongLivedTrader", u"\U0001F333"},
        M{E::shortTermMaster, u"shortTermMaster", 5, u"pilotRanking_heatMapShortTermMaster", u"\u26A1"},
        M{E::longTermTrader, u"longTermTrader", 6, u"pilotRanking_heatMapLongTermTrader", u"\U0001F4C8"},
        M{E::darkHorse, u"darkHorse", 7, u"pilotRanking_heatMapDarkHorse", u"\U0001F40E"},
        M{E::steadyPilot, u"steadyPilot", 8, u"pilotRanking_heatMapSteadyPilot", u"\U0001F6E1\uFE0F"},
        M{E::popularPilot, u"popularPilot", 9, u"pilotRanking_heatMapPopularPilot", u"\U0001F31F"},
        M{E::lostPilot, u"lostPilot", 10, u"pilotRanking_heatMapLostPilot", u"\U0001F9ED"},
    };
};
static_assert(inDeclarationOrder<PilotRankingCategoryEnum>());

constexpr QStringView titleKey(PilotRankingCategoryEnum member)
{
    return enumEntry(member).titleKey;
}

constexpr QStringView icon(PilotRankingCategoryEnum member)
{
    return enumEntry(member).icon;
}

} // namespace tavrin
