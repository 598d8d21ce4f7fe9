/*
 * Numbers the two order kinds, 0 for marketing and 1 for limit, with Chinese labels.
 */
#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The kind of an order.
enum class OrderTypeEnum { marketing, limit };

template <>
struct EnumTraits<OrderTypeEnum> {
    using E = OrderTypeEnum;
    using M = LabelledMember<E>;
    static constexpr QStringView typeName = u"OrderTypeEnum";
    static constexpr bool hasLookup = false;
    // The TradeOrderType table refers to both members, so renaming one means changing that table
    // too.
    static constexpr std::array members{
        M{E::marketing, u"marketing", 0, u"市场单"},
        M{E::limit, u"limit", 1, u"现价单"},
    };
};
static_assert(inDeclarationOrder<OrderTypeEnum>());

} // namespace tavrin
