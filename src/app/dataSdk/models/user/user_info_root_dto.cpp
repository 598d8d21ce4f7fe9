#include "app/dataSdk/models/user/user_info_root_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kUserInfoRootDTOFields{
    field(u"userInfo", &UserInfoRootDTO::userInfo),
    field(u"securitySetting", &UserInfoRootDTO::securitySetting),
    field(u"personalInfo", &UserInfoRootDTO::personalInfo),
};

} // namespace

UserInfoRootDTO UserInfoRootDTO::fromJson(const JsonObject &json)
{
    return readFields<UserInfoRootDTO>(kUserInfoRootDTOFields, json);
}

JsonObject UserInfoRootDTO::toJson() const
{
    return writeFields(kUserInfoRootDTOFields, *this);
}

} // namespace tavrin
