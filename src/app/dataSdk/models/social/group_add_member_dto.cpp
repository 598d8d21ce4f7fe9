/*
 * Turns a request to add members to a group into JSON, pairing each key with its member in one
 * table; nothing here reads it back.
 */
#include "app/dataSdk/models/social/group_add_member_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kGroupAddMemberDTOFields{
    field(u"groupId", &GroupAddMemberDTO::groupId),
    field(u"memberIds", &GroupAddMemberDTO::memberIds),
};

} // namespace

JsonObject GroupAddMemberDTO::toJson() const
{
    return writeFields(kGroupAddMemberDTOFields, *this);
}

} // namespace tavrin
