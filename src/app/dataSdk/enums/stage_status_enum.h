#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The status of one review stage.
enum class StageStatusEnum { pending, approved, rejected, returned, unsubmitted };

template <>
struct EnumTraits<StageStatusEnum> {
    static constexpr QStringView typeName = u"StageStatusEnum";
    static constexpr bool hasLookup = true;
    static constexpr std::array members{
        LabelledMember<StageStatusEnum>{StageStatusEnum::pending, u"pending", 0, u"待审核"},
        LabelledMember<StageStatusEnum>{StageStatusEnum::approved, u"approved", 1, u"已批准"},
        LabelledMember<StageStatusEnum>{StageStatusEnum::rejected, u"rejected", 2, u"已拒绝"},
        LabelledMember<StageStatusEnum>{StageStatusEnum::returned, u"returned", 3, u"已退回"},
        LabelledMember<StageStatusEnum>{StageStatusEnum::unsubmitted, u"unsubmitted", 4, u"未提交"},
    };
};
static_assert(inDeclarationOrder<StageStatusEnum>());

} // namespace tavrin
