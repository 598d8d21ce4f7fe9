/*
 * Pairs the two sizing modes of a copied order with numbers, names and Chinese labels.
 */
#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// How a copied order is sized.
enum class OrderFollowTypeEnum { fixed, per };

template <>
struct EnumTraits<OrderFollowTypeEnum> {
    using E = OrderFollowTypeEnum;
    using M = LabelledMember<E>;
    static constexpr QStringView typeName = u"OrderFollowTypeEnum";
    static constexpr bool hasLookup = false;
    // The labels tell the modes apart: fixed is a fixed amount of money, per a percentage.
    static constexpr std::array members{
        M{E::fixed, u"fixed", 0, u"固定金额"},
        M{E::per, u"per", 1, u"百分比"},
    };
};
static_assert(inDeclarationOrder<OrderFollowTypeEnum>());

} // namespace tavrin
