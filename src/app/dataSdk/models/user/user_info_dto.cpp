#include "app/dataSdk/models/user/user_info_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kUserInfoDTOFields{
    field(u"avatar", &UserInfoDTO::avatar),
    field(u"nickName", &UserInfoDTO::nickName),
    field(u"userNumber", &UserInfoDTO::userNumber),
    field(u"role", &UserInfoDTO::role),
    field(u"exp", &UserInfoDTO::exp),
    field(u"id", &UserInfoDTO::id),
    field(u"language", &UserInfoDTO::language),
    field(u"openStatus", &UserInfoDTO::openStatus),
    field(u"kycStatus", &UserInfoDTO::kycStatus),
    field(u"openPilotStatus", &UserInfoDTO::openPilotStatus),
    field(u"hasBindBank", &UserInfoDTO::hasBindBank),
};

} // namespace

UserInfoDTO UserInfoDTO::fromJson(const JsonObject &json)
{
    return readFields<UserInfoDTO>(kUserInfoDTOFields, json);
}

JsonObject UserInfoDTO::toJson() const
{
    return writeFields(kUserInfoDTOFields, *this);
}

} // namespace tavrin
