/*
 * Reads and writes one group member through a single table, so both directions share the same
 * keys.
 */
#include "app/dataSdk/models/social/group_member_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// A new member needs a row here as well as its declaration, or reading and writing both pass it
// over.
constexpr FieldTable kGroupMemberDTOFields{
    field(u"userId", &GroupMemberDTO::userId),
    field(u"role", &GroupMemberDTO::role),
    field(u"status", &GroupMemberDTO::status),
    field(u"gmtCreate", &GroupMemberDTO::gmtCreate),
};

} // namespace

GroupMemberDTO GroupMemberDTO::fromJson(const JsonObject &json)
{
    return readFields<GroupMemberDTO>(kGroupMemberDTOFields, json);
}

JsonObject GroupMemberDTO::toJson() const
{
    return writeFields(kGroupMemberDTOFields, *this);
}

} // namespace tavrin
