/*
 * Maps the notice categories to numbers, names and Chinese labels.
 */
#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The category of a notice.
enum class NotificationTypeEnum { system, trade, social, event };

template <>
struct EnumTraits<NotificationTypeEnum> {
    using E = NotificationTypeEnum;
    using M = LabelledMember<E>;
    static constexpr QStringView typeName = u"NotificationTypeEnum";
    static constexpr bool hasLookup = false;
    // The values have gaps, so trade is 3 though its position is 1; a WireEnum made from 4 keeps
    // the 4 and has no member.
    static constexpr std::array members{
        M{E::system, u"system", 0, u"系统通知"},
        M{E::trade, u"trade", 3, u"交易通知"},
        M{E::social, u"social", 5, u"社交通知"},
        M{E::event, u"event", 6, u"活动通知"},
    };
};
static_assert(inDeclarationOrder<NotificationTypeEnum>());

} // namespace tavrin
