/*
 * Numbers the four kinds of wallet 0 to 3, with names and Chinese labels.
 */
#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The kind of a wallet.
enum class WalletTypeEnum { spot, asset, margin, marketing };

template <>
struct EnumTraits<WalletTypeEnum> {
    using E = WalletTypeEnum;
    using M = LabelledMember<E>;
    static constexpr QStringView typeName = u"WalletTypeEnum";
    static constexpr bool hasLookup = true;
    // spot is the funds wallet here, with the value 0; MarketTypeEnum::spot is a different thing
    // and has the value 1.
    static constexpr std::array members{
        M{E::spot, u"spot", 0, u"资金钱包"},
        M{E::asset, u"asset", 1, u"资产钱包"},
        M{E::margin, u"margin", 2, u"配资钱包"},
        M{E::marketing, u"marketing", 3, u"市场活动钱包"},
    };
};
static_assert(inDeclarationOrder<WalletTypeEnum>());

} // namespace tavrin
