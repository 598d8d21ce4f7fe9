#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// Where the user stands in opening the trading account, as the wallet
// service decides it. def is never decided: it names the fallback entry of
// a map from state to view or action.
enum class GetWayOpenAccountStatus { def, opened, notBindBank, unopen, openFail, pending };

template <>
struct EnumTraits<GetWayOpenAccountStatus> {
    using E = GetWayOpenAccountStatus;
    using M = ValuedMember<GetWayOpenAccountStatus>;
    static constexpr QStringView typeName = u"GetWayOpenAccountStatus";
    static constexpr bool hasLookup = false;
    static constexpr std::array members{
        M{E::def, u"def", 0},       M{E::opened, u"opened", 1},     M{E::notBindBank, u"notBindBank", 2},
        M{E::unopen, u"unopen", 3}, M{E::openFail, u"openFail", 4}, M{E::pending, u"pending", 5},
    };
};
static_assert(inDeclarationOrder<GetWayOpenAccountStatus>());

} // namespace tavrin
