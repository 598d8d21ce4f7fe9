#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The chart periods. The wire value is what a candle request sends as its
// interval; the unit count is how many of the period's unit one candle spans.
enum class KlineTypeEnum {
    realTime,
    oneMinute,
    fiveMinute,
    fifteenMinute,
    thirtyMinute,
    oneHour,
    twoHour,
    fortHour,
    oneDay,
    oneWeek,
    oneMonth,
    oneYear,
};

struct KlineTypeMember {
    KlineTypeEnum member;
    QStringView name;
    QStringView value;
    int unitCount;
    QStringView label;
};

template <>
struct EnumTraits<KlineTypeEnum> {
    using E = KlineTypeEnum;
    using M = KlineTypeMember;
    static constexpr QStringView typeName = u"KlineTypeEnum";
    static constexpr bool hasLookup = false;
    static constexpr std::array members{
        M{E::realTime, u"realTime", u"rt", 0, u"RT"},
        M{E::oneMinute, u"oneMinute", u"1m", 1, u"1Min"},
        M{E::fiveMinute, u"fiveMinute", u"5m", 5, u"5Min"},
        M{E::fifteenMinute, u"fifteenMinute", u"15m", 15, u"15Min"},
        M{E::thirtyMinute, u"thirtyMinute", u"30m", 30, u"30Min"},
        M{E::oneHour, u"oneHour", u"1h", 1, u"1H"},
        M{E::twoHour, u"twoHour", u"2h", 2, u"2H"},
        M{E::fortHour, u"fortHour", u"4h", 4, u"4H"},
        M{E::oneDay, u"oneDay", u"1d", 1, u"1D"},
        M{E::oneWeek, u"oneWeek", u"1w", 7, u"1W"},
        M{E::oneMonth, u"oneMonth", u"1mo", 30, u"1M"},
        M{E::oneYear, u"oneYear", u"1y", 365, u"1Y"},
    };
};
static_assert(inDeclarationOrder<KlineTypeEnum>());

constexpr int unitCount(KlineTypeEnum period)
{
    return enumEntry(period).unitCount;
}

} // namespace tavrin
