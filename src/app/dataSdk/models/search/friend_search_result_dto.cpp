#include "app/dataSdk/models/search/friend_search_result_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

FriendSearchResultDTO FriendSearchResultDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return FriendSearchResultDTO{
        .userId = r.text(u"userId"),
        .nickname = r.text(u"nickname"),
        .avatar = r.text(u"avatar"),
        .userNumber = r.text(u"userNumber"),
        .isSelf = r.boolean(u"isSelf", {u"self"}),
        .isFriend = r.boolean(u"isFriend", {u"friend"}),
        .canApply = r.boolean(u"canApply", {u"apply"}),
        .allowedAddFriend = r.boolean(u"allowedAddFriend"),
        .verificationFriend = r.boolean(u"verificationFriend"),
    };
}

JsonObject FriendSearchResultDTO::toJson() const
{
    ModelWriter w;
    w.text(u"userId", userId)
        .text(u"nickname", nickname)
        .text(u"avatar", avatar)
        .text(u"userNumber", userNumber)
        .boolean(u"isSelf", isSelf)
        .boolean(u"isFriend", isFriend)
        .boolean(u"canApply", canApply)
        .boolean(u"allowedAddFriend", allowedAddFriend)
        .boolean(u"verificationFriend", verificationFriend);
    return w.object();
}

} // namespace tavrin
