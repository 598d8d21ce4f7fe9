#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// Whether the user is a pilot, a lead trader whom others copy.
enum class OpenPilotStatusEnum { unopened, inReview, opened, reviewFailed };

template <>
struct EnumTraits<OpenPilotStatusEnum> {
    using E = OpenPilotStatusEnum;
    using M = LabelledMember<E>;
    static constexpr QStringView typeName = u"OpenPilotStatusEnum";
    static constexpr bool hasLookup = true;
    static constexpr std::array members{
        M{E::unopened, u"unopened", 0, u"未开通"},
        M{E::inReview, u"inReview", 1, u"审核中"},
        M{E::opened, u"opened", 2, u"已开通"},
        M{E::reviewFailed, u"reviewFailed", 3, u"审核失败"},
    };
};
static_assert(inDeclarationOrder<OpenPilotStatusEnum>());

} // namespace tavrin
