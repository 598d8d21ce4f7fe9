#include "app/dataSdk/models/user/user_auth_info_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

UserAuthInfoDTO UserAuthInfoDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return UserAuthInfoDTO{
        .userId = r.text(u"userId"),
        .userNumber = r.text(u"userNumber"),
        .nickname = r.text(u"nickname"),
        .mobile = r.text(u"mobile"),
        .email = r.text(u"email"),
        .avatar = r.text(u"avatar"),
        .gender = r.integer(u"gender"),
        .status = r.integer(u"status"),
        .bgImg = r.text(u"bgImg"),
        .language = r.text(u"language"),
        .description = r.text(u"description"),
        .hasBindBank = r.boolean(u"hasBindBank"),
        .hasBindEmail = r.boolean(u"hasBindEmail"),
        .hasBindMobile = r.boolean(u"hasBindMobile"),
        .openPilotStatus = r.integer(u"openPilotStatus"),
        .openStatus = r.integer(u"openStatus"),
        .kycStatus = r.integer(u"kycStatus"),
        .clId = r.text(u"clId"),
        .mmId = r.text(u"mmId"),
        .bcId = r.text(u"bcId"),
        .inviterId = r.text(u"inviterId"),
        .oldUser = r.integer(u"oldUser"),
    };
}

JsonObject UserAuthInfoDTO::toJson() const
{
    ModelWriter w;
    w.text(u"userId", userId)
        .text(u"userNumber", userNumber)
        .text(u"nickname", nickname)
        .text(u"mobile", mobile)
        .text(u"email", email)
        .text(u"avatar", avatar)
        .integer(u"gender", gender)
        .integer(u"status", status)
        .text(u"bgImg", bgImg)
        .text(u"language", language)
        .text(u"description", description)
        .boolean(u"hasBindBank", hasBindBank)
        .boolean(u"hasBindEmail", hasBindEmail)
        .boolean(u"hasBindMobile", hasBindMobile)
        .integer(u"openPilotStatus", openPilotStatus)
        .integer(u"openStatus", openStatus)
        .integer(u"kycStatus", kycStatus)
        .text(u"clId", clId)
        .text(u"mmId", mmId)
        .text(u"bcId", bcId)
        .text(u"inviterId", inviterId)
        .integer(u"oldUser", oldUser);
    return w.object();
}

} // namespace tavrin
