#include "app/dataSdk/models/user/user_auth_info_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kUserAuthInfoDTOFields{
    field(u"userId", &UserAuthInfoDTO::userId),
    field(u"userNumber", &UserAuthInfoDTO::userNumber),
    field(u"nickname", &UserAuthInfoDTO::nickname),
    field(u"mobile", &UserAuthInfoDTO::mobile),
    field(u"email", &UserAuthInfoDTO::email),
    field(u"avatar", &UserAuthInfoDTO::avatar),
    field(u"gender", &UserAuthInfoDTO::gender),
    field(u"status", &UserAuthInfoDTO::status),
    field(u"bgImg", &UserAuthInfoDTO::bgImg),
    field(u"language", &UserAuthInfoDTO::language),
    field(u"description", &UserAuthInfoDTO::description),
    field(u"hasBindBank", &UserAuthInfoDTO::hasBindBank),
    field(u"hasBindEmail", &UserAuthInfoDTO::hasBindEmail),
    field(u"hasBindMobile", &UserAuthInfoDTO::hasBindMobile),
    field(u"openPilotStatus", &UserAuthInfoDTO::openPilotStatus),
    field(u"openStatus", &UserAuthInfoDTO::openStatus),
    field(u"kycStatus", &UserAuthInfoDTO::kycStatus),
    field(u"clId", &UserAuthInfoDTO::clId),
    field(u"mmId", &UserAuthInfoDTO::mmId),
    field(u"bcId", &UserAuthInfoDTO::bcId),
    field(u"inviterId", &UserAuthInfoDTO::inviterId),
    field(u"oldUser", &UserAuthInfoDTO::oldUser),
};

} // namespace

UserAuthInfoDTO UserAuthInfoDTO::fromJson(const JsonObject &json)
{
    return readFields<UserAuthInfoDTO>(kUserAuthInfoDTOFields, json);
}

JsonObject UserAuthInfoDTO::toJson() const
{
    return writeFields(kUserAuthInfoDTOFields, *this);
}

} // namespace tavrin
