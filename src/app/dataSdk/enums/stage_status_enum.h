/*
 * Numbers the states of a review stage from 0 to 4 and gives each a name and a Chinese label.
 */
#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The status of one review stage.
enum class StageStatusEnum { pending, approved, rejected, returned, unsubmitted };

template <>
struct EnumTraits<StageStatusEnum> {
    using E = StageStatusEnum;
    using M = LabelledMember<E>;
    static constexpr QStringView typeName = u"StageStatusEnum";
    static constexpr bool hasLookup = true;
    // unsubmitted comes last with 4, so the numbers do not follow the course of a review and
    // comparing them by size says nothing about progress.
    static constexpr std::array members{
        M{E::pending, u"pending", 0, u"待审核"},
        M{E::approved, u"approved", 1, u"已批准"},
        M{E::rejected, u"rejected", 2, u"已拒绝"},
        M{E::returned, u"returned", 3, u"已退回"},
        M{E::unsubmitted, u"unsubmitted", 4, u"未提交"},
    };
};
static_assert(inDeclarationOrder<StageStatusEnum>());

} // namespace tavrin
