#include "app/dataSdk/models/social/user_rel_info_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

UserRelInfoDTO UserRelInfoDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return UserRelInfoDTO{
        .userId = r.text(u"userId"),
        .nickname = r.text(u"nickname"),
        .avatar = r.text(u"avatar"),
        .userNumber = r.text(u"userNumber"),
        .gender = r.integer(u"gender"),
        .bgImg = r.text(u"bgImg"),
        .description = r.text(u"description"),
        .backgroundImg = r.text(u"backgroundImg"),
        .isFocus = r.boolean(u"isFocus"),
        .isFriend = r.boolean(u"isFriend"),
        .country = r.text(u"country"),
        .countryText = r.text(u"countryText"),
        .city = r.text(u"city"),
        .cityText = r.text(u"cityText"),
        .followCount = r.integer(u"followCount"),
        .fansCount = r.integer(u"fansCount"),
        .articleCount = r.integer(u"articleCount"),
        .verificationFriend = r.boolean(u"verificationFriend"),
        .allowedAddFriend = r.boolean(u"allowedAddFriend"),
        .title = r.text(u"title"),
        .titleIcon = r.text(u"titleIcon"),
        .focus = r.boolean(u"focus"),
        .friendFlag = r.boolean(u"friend"),
    };
}

JsonObject UserRelInfoDTO::toJson() const
{
    ModelWriter w;
    w.text(u"userId", userId)
        .text(u"nickname", nickname)
        .text(u"avatar", avatar)
        .text(u"userNumber", userNumber)
        .integer(u"gender", gender)
        .text(u"bgImg", bgImg)
        .text(u"description", description)
        .text(u"backgroundImg", backgroundImg)
        .boolean(u"isFocus", isFocus)
        .boolean(u"isFriend", isFriend)
        .text(u"country", country)
        .text(u"countryText", countryText)
        .text(u"city", city)
        .text(u"cityText", cityText)
        .integer(u"followCount", followCount)
        .integer(u"fansCount", fansCount)
        .integer(u"articleCount", articleCount)
        .boolean(u"verificationFriend", verificationFriend)
        .boolean(u"allowedAddFriend", allowedAddFriend)
        .text(u"title", title)
        .text(u"titleIcon", titleIcon)
        .boolean(u"focus", focus)
        .boolean(u"friend", friendFlag);
    return w.object();
}

} // namespace tavrin
