#include "app/dataSdk/models/user/user_stage_info_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kUserStageInfoVOFields{
    field(u"status", &UserStageInfoVO::status),
    field(u"code", &UserStageInfoVO::code),
    field(u"remark", &UserStageInfoVO::remark),
    field(u"errorData", &UserStageInfoVO::errorData),
};

} // namespace

UserStageInfoVO UserStageInfoVO::fromJson(const JsonObject &json)
{
    return readFields<UserStageInfoVO>(kUserStageInfoVOFields, json);
}

JsonObject UserStageInfoVO::toJson() const
{
    return writeFields(kUserStageInfoVOFields, *this);
}

} // namespace tavrin
