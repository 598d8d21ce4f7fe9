#include "app/data/model/social/friend_response.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject FriendResponse::toJson() const
{
    ModelWriter w;
    w.text(u"shortId", shortId)
        .text(u"friendId", friendId)
        .text(u"friendAvatar", friendAvatar)
        .text(u"friendName", friendName)
        .text(u"background", background)
        .text(u"email", email)
        .boolean(u"gender", gender)
        .text(u"friendDescription", friendDescription)
        .boolean(u"isFriend", isFriend)
        .text(u"remark", remark)
        .boolean(u"addFriend", addFriend)
        .boolean(u"verificationFriend", verificationFriend);
    return w.object();
}

} // namespace tavrin
