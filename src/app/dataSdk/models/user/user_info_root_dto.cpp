#include "app/dataSdk/models/user/user_info_root_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

UserInfoRootDTO UserInfoRootDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return UserInfoRootDTO{
        .userInfo = r.model<UserInfoDTO>(u"userInfo"),
        .securitySetting = r.model<SecuritySettingDTO>(u"securitySetting"),
        .personalInfo = r.model<PersonalInfoDTO>(u"personalInfo"),
    };
}

JsonObject UserInfoRootDTO::toJson() const
{
    ModelWriter w;
    w.model(u"userInfo", userInfo)
        .model(u"securitySetting", securitySetting)
        .model(u"personalInfo", personalInfo);
    return w.object();
}

} // namespace tavrin
