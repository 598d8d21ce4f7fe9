#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The kind of a sign-in account.
enum class AccountTypeEnum { email, mobile };

template <>
struct EnumTraits<AccountTypeEnum> {
    using E = AccountTypeEnum;
    using M = LabelledMember<E>;
    static constexpr QStringView typeName = u"AccountTypeEnum";
    static constexpr bool hasLookup = false;
    static constexpr std::array members{
        M{E::email, u"email", 0, u"邮箱"},
        M{E::mobile, u"mobile", 1, u"手机号"},
    };
};
static_assert(inDeclarationOrder<AccountTypeEnum>());

} // namespace tavrin
