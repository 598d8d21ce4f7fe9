/*
 * Translates the order ticket's own choice of market or limit price into an OrderTypeEnum member
 * through a table.
 */
#pragma once

#include "app/dataSdk/enums/api_enum.h"
#include "app/dataSdk/enums/order_type_enum.h"

namespace tavrin {

// The order kind of the order ticket and the OrderTypeEnum it sends.
enum class TradeOrderType { marketPrice, limitPrice };

// A row has neither a number nor a label of its own; the number comes through orderTypeEnum, so
// limitPrice leads to OrderTypeEnum::limit, whose value is 1.
struct TradeOrderTypeMember {
    TradeOrderType member;
    QStringView name;
    OrderTypeEnum orderTypeEnum;
};

template <>
struct EnumTraits<TradeOrderType> {
    static constexpr QStringView typeName = u"TradeOrderType";
    static constexpr bool hasLookup = false;
    static constexpr std::array members{
        TradeOrderTypeMember{TradeOrderType::marketPrice, u"marketPrice", OrderTypeEnum::marketing},
        TradeOrderTypeMember{TradeOrderType::limitPrice, u"limitPrice", OrderTypeEnum::limit},
    };
};
static_assert(inDeclarationOrder<TradeOrderType>());

constexpr OrderTypeEnum orderTypeEnum(TradeOrderType type)
{
    return enumEntry(type).orderTypeEnum;
}

} // namespace tavrin
