/*
 * Describes the two copy directions as rows of number, name and Chinese label.
 */
#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The direction in which a follower copies a pilot.
enum class OrderFollowSideTypeEnum { linear, inverse };

template <>
struct EnumTraits<OrderFollowSideTypeEnum> {
    using E = OrderFollowSideTypeEnum;
    using M = LabelledMember<E>;
    static constexpr QStringView typeName = u"OrderFollowSideTypeEnum";
    static constexpr bool hasLookup = true;
    // linear has the value 0, so a zero is a real direction and must not be taken for a missing
    // code.
    static constexpr std::array members{
        M{E::linear, u"linear", 0, u"正向"},
        M{E::inverse, u"inverse", 1, u"反向"},
    };
};
static_assert(inDeclarationOrder<OrderFollowSideTypeEnum>());

} // namespace tavrin
