#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The side of an order, or all sides in a filter.
enum class OrderSideEnum { sell, buy, all };

template <>
struct EnumTraits<OrderSideEnum> {
    using E = OrderSideEnum;
    using M = LabelledMember<E>;
    static constexpr QStringView typeName = u"OrderSideEnum";
    static constexpr bool hasLookup = true;
    static constexpr std::array members{
        M{E::sell, u"sell", 0, u"卖出"},
        M{E::buy, u"buy", 1, u"买入"},
        M{E::all, u"all", 2, u"全部"},
    };
};
static_assert(inDeclarationOrder<OrderSideEnum>());

} // namespace tavrin
