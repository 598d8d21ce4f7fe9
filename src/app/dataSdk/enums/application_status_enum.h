#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The status of an account-opening application.
enum class ApplicationStatusEnum { created, submitted, inReview, returned, approved, rejected, completed };

template <>
struct EnumTraits<ApplicationStatusEnum> {
    static constexpr QStringView typeName = u"ApplicationStatusEnum";
    static constexpr bool hasLookup = true;
    static constexpr std::array members{
        LabelledMember<ApplicationStatusEnum>{ApplicationStatusEnum::created, u"created", 0, u"草稿"},
        LabelledMember<ApplicationStatusEnum>{ApplicationStatusEnum::submitted, u"submitted", 1, u"已提交"},
        LabelledMember<ApplicationStatusEnum>{ApplicationStatusEnum::inReview, u"inReview", 2, u"审核中"},
        LabelledMember<ApplicationStatusEnum>{ApplicationStatusEnum::returned, u"returned", 3, u"已退回"},
        LabelledMember<ApplicationStatusEnum>{ApplicationStatusEnum::approved, u"approved", 4, u"已批准"},
        LabelledMember<ApplicationStatusEnum>{ApplicationStatusEnum::rejected, u"rejected", 5, u"已拒绝"},
        LabelledMember<ApplicationStatusEnum>{ApplicationStatusEnum::completed, u"completed", 6, u"已完成"},
    };
};
static_assert(inDeclarationOrder<ApplicationStatusEnum>());

} // namespace tavrin
