#include "app/data/model/trade/user_home_page_response.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject UserHomePageResponse::toJson() const
{
    ModelWriter w;
    w.text(u"email", email)
        .text(u"avatar", avatar)
        .text(u"nickName", nickName)
        .text(u"id", id)
        .text(u"role", role)
        .text(u"shortId", shortId)
        .text(u"country", country)
        .text(u"city", city)
        .boolean(u"gender", gender)
        .text(u"description", description)
        .integer(u"age", age)
        .text(u"backgroundImg", backgroundImg)
        .integer(u"fansNumber", fansNumber)
        .integer(u"focusNumber", focusNumber)
        .integer(u"articleNumber", articleNumber)
        .integer(u"flashNumber", flashNumber)
        .boolean(u"isFriend", isFriend)
        .boolean(u"isFocus", isFocus)
        .boolean(u"addFriend", addFriend)
        .boolean(u"verificationFriend", verificationFriend)
        .text(u"title", title)
        .list(u"flashList", flashList);
    return w.object();
}

} // namespace tavrin
