/*
 * Ties the two account-opening states to the numbers 0 and 1 and their Chinese labels.
 */
#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// Whether the user's trading account is open.
enum class OpenStatusEnum { unopened, opened };

template <>
struct EnumTraits<OpenStatusEnum> {
    using E = OpenStatusEnum;
    using M = LabelledMember<E>;
    static constexpr QStringView typeName = u"OpenStatusEnum";
    static constexpr bool hasLookup = true;
    // A WireEnum holding 2 matches neither row, so its member() is none, not unopened.
    static constexpr std::array members{
        M{E::unopened, u"unopened", 0, u"未开通"},
        M{E::opened, u"opened", 1, u"已开通"},
    };
};
static_assert(inDeclarationOrder<OpenStatusEnum>());

} // namespace tavrin
