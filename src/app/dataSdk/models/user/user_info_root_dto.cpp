#include "app/dataSdk/models/user/user_info_root_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kUserInfoRootDTOFields = std::tuple{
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
