#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The side of an order, or all sides in a filter.
enum class OrderSideEnum { sell, buy, all };

template <>
struct EnumTraits<OrderSideEnum> {
    static constexpr QStringView typeName = u"OrderSideEnum";
    static constexpr bool hasLookup = true;
    static constexpr std::array members{
        LabelledMember<OrderSideEnum>{OrderSideEnum::sell, u"sell", 0, u"卖出"},
        LabelledMember<OrderSideEnum>{OrderSideEnum::buy, u"buy", 1, u"买入"},
        LabelledMember<OrderSideEnum>{OrderSideEnum::all, u"all", 2, u"全部"},
    };
};
static_assert(inDeclarationOrder<OrderSideEnum>());

} // namespace tavrin
