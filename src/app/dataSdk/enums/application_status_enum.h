#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The status of an account-opening application.
enum class ApplicationStatusEnum {
    created,
    submitted,
    inReview,
    returned,
    approved,
    rejected,
    completed,
};

template <>
struct EnumTraits<ApplicationStatusEnum> {
    using E = ApplicationStatusEnum;
    using M = LabelledMember<E>;
    static constexpr QStringView typeName = u"ApplicationStatusEnum";
    static constexpr bool hasLookup = true;
    static constexpr std::array members{
        M{E::created, u"created", 0, u"草稿"},
        M{E::submitted, u"submitted", 1, u"已提交"},
        M{E::inReview, u"inReview", 2, u"审核中"},
        M{E::returned, u"returned", 3, u"已退回"},
        M{E::approved, u"approved", 4, u"已批准"},
        M{E::rejected, u"rejected", 5, u"已拒绝"},
        M{E::completed, u"completed", 6, u"已完成"},
    };
};
static_assert(inDeclarationOrder<ApplicationStatusEnum>());

} // namespace tavrin
