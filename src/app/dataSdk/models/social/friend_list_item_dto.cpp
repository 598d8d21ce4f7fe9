#include "app/dataSdk/models/social/friend_list_item_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kFriendListItemDTOFields{
    field(u"friendId", &FriendListItemDTO::friendId),
    field(u"remark", &FriendListItemDTO::remark),
    field(u"nickname", &FriendListItemDTO::nickname),
    field(u"avatar", &FriendListItemDTO::avatar),
};

} // namespace

FriendListItemDTO FriendListItemDTO::fromJson(const JsonObject &json)
{
    return readFields<FriendListItemDTO>(kFriendListItemDTOFields, json);
}

JsonObject FriendListItemDTO::toJson() const
{
    return writeFields(kFriendListItemDTOFields, *this);
}

} // namespace tavrin
