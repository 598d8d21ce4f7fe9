#include "app/dataSdk/models/user/user_info_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

UserInfoDTO UserInfoDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return UserInfoDTO{
        .avatar = r.text(u"avatar"),
        .nickName = r.text(u"nickName"),
        .userNumber = r.text(u"userNumber"),
        .role = r.text(u"role"),
        .exp = r.integer(u"exp"),
        .id = r.text(u"id"),
        .language = r.text(u"language"),
        .openStatus = r.integer(u"openStatus"),
        .kycStatus = r.integer(u"kycStatus"),
        .openPilotStatus = r.integer(u"openPilotStatus"),
        .hasBindBank = r.boolean(u"hasBindBank"),
    };
}

JsonObject UserInfoDTO::toJson() const
{
    ModelWriter w;
    w.text(u"avatar", avatar)
        .text(u"nickName", nickName)
        .text(u"userNumber", userNumber)
        .text(u"role", role)
        .integer(u"exp", exp)
        .text(u"id", id)
        .text(u"language", language)
        .integer(u"openStatus", openStatus)
        .integer(u"kycStatus", kycStatus)
        .integer(u"openPilotStatus", openPilotStatus)
        .boolean(u"hasBindBank", hasBindBank);
    return w.object();
}

} // namespace tavrin
