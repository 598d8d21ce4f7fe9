#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The kind of an order.
enum class OrderTypeEnum { marketing, limit };

template <>
struct EnumTraits<OrderTypeEnum> {
    static constexpr QStringView typeName = u"OrderTypeEnum";
    static constexpr bool hasLookup = false;
    static constexpr std::array members{
        LabelledMember<OrderTypeEnum>{OrderTypeEnum::marketing, u"marketing", 0, u"市场单"},
        LabelledMember<OrderTypeEnum>{OrderTypeEnum::limit, u"limit", 1, u"现价单"},
    };
};
static_assert(inDeclarationOrder<OrderTypeEnum>());

} // namespace tavrin
