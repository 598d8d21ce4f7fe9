#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// Whether the user is a pilot, a lead trader whom others copy.
enum class OpenPilotStatusEnum { unopened, inReview, opened, reviewFailed };

template <>
struct EnumTraits<OpenPilotStatusEnum> {
    static constexpr QStringView typeName = u"OpenPilotStatusEnum";
    static constexpr bool hasLookup = true;
    static constexpr std::array members{
        LabelledMember<OpenPilotStatusEnum>{OpenPilotStatusEnum::unopened, u"unopened", 0, u"未开通"},
        LabelledMember<OpenPilotStatusEnum>{OpenPilotStatusEnum::inReview, u"inReview", 1, u"审核中"},
        LabelledMember<OpenPilotStatusEnum>{OpenPilotStatusEnum::opened, u"opened", 2, u"已开通"},
        LabelledMember<OpenPilotStatusEnum>{OpenPilotStatusEnum::reviewFailed, u"reviewFailed", 3, u"审核失败"},
    };
};
static_assert(inDeclarationOrder<OpenPilotStatusEnum>());

} // namespace tavrin
