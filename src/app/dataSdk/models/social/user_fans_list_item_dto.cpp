/*
 * Reads and writes one follower through a shared table, which keeps the keys of the two directions
 * equal.
 */
#include "app/dataSdk/models/social/user_fans_list_item_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kUserFansListItemDTOFields{
    field(u"userId", &UserFansListItemDTO::userId),
    field(u"name", &UserFansListItemDTO::name),
    field(u"avatar", &UserFansListItemDTO::avatar),
};

} // namespace

// Starts from a default record, so a member that the table does not fill stays as declared in the
// struct.
UserFansListItemDTO UserFansListItemDTO::fromJson(const JsonObject &json)
{
    return readFields<UserFansListItemDTO>(kUserFansListItemDTOFields, json);
}

JsonObject UserFansListItemDTO::toJson() const
{
    return writeFields(kUserFansListItemDTOFields, *this);
}

} // namespace tavrin
