#include "app/data/model/social/friend_response.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kFriendResponseFields{
    field(u"shortId", &FriendResponse::shortId),
    field(u"friendId", &FriendResponse::friendId),
    field(u"friendAvatar", &FriendResponse::friendAvatar),
    field(u"friendName", &FriendResponse::friendName),
    field(u"background", &FriendResponse::background),
    field(u"email", &FriendResponse::email),
    field(u"gender", &FriendResponse::gender),
    field(u"friendDescription", &FriendResponse::friendDescription),
    field(u"isFriend", &FriendResponse::isFriend),
    field(u"remark", &FriendResponse::remark),
    field(u"addFriend", &FriendResponse::addFriend),
    field(u"verificationFriend", &FriendResponse::verificationFriend),
};

} // namespace

JsonObject FriendResponse::toJson() const { return writeFields(kFriendResponseFields, *this); }

} // namespace tavrin
