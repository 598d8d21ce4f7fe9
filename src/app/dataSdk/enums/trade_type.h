#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The kind of an order-ticket operation; the tickets of this system only
// create orders.
enum class TradeType { create };

template <>
struct EnumTraits<TradeType> {
    static constexpr QStringView typeName = u"TradeType";
    static constexpr bool hasLookup = false;
    static constexpr std::array members{
        NamedMember<TradeType>{TradeType::create, u"create"},
    };
};
static_assert(inDeclarationOrder<TradeType>());

} // namespace tavrin
