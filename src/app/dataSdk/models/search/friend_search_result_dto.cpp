#include "app/dataSdk/models/search/friend_search_result_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kFriendSearchResultDTOFields{
    field(u"userId", &FriendSearchResultDTO::userId),
    field(u"nickname", &FriendSearchResultDTO::nickname),
    field(u"avatar", &FriendSearchResultDTO::avatar),
    field(u"userNumber", &FriendSearchResultDTO::userNumber),
    field(u"isSelf", &FriendSearchResultDTO::isSelf).alias(u"self"),
    field(u"isFriend", &FriendSearchResultDTO::isFriend).alias(u"friend"),
    field(u"canApply", &FriendSearchResultDTO::canApply).alias(u"apply"),
    field(u"allowedAddFriend", &FriendSearchResultDTO::allowedAddFriend),
    field(u"verificationFriend", &FriendSearchResultDTO::verificationFriend),
};

} // namespace

FriendSearchResultDTO FriendSearchResultDTO::fromJson(const JsonObject &json)
{
    return readFields<FriendSearchResultDTO>(kFriendSearchResultDTOFields, json);
}

JsonObject FriendSearchResultDTO::toJson() const
{
    return writeFields(kFriendSearchResultDTOFields, *this);
}

} // namespace tavrin
