#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The settlement currency of an account; its labels are lower-case codes.
enum class CoinTypeEnum { usd, usdt };

template <>
struct EnumTraits<CoinTypeEnum> {
    using E = CoinTypeEnum;
    using M = LabelledMember<E>;
    static constexpr QStringView typeName = u"CoinTypeEnum";
    static constexpr bool hasLookup = true;
    static constexpr std::array members{
        M{E::usd, u"usd", 0, u"usd"},
        M{E::usdt, u"usdt", 100, u"usdt"},
    };
};
static_assert(inDeclarationOrder<CoinTypeEnum>());

} // namespace tavrin
