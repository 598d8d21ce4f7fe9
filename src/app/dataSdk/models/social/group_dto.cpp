/*
 * Reads and writes a group through one table used in both directions, so a member without a row is
 * neither filled nor sent.
 */
#include "app/dataSdk/models/social/group_dto.h"

#include "app/dataSdk/models/lenient/lenient_field.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// Only members takes lenientField, which lets a list with a non-object element still be read;
// gmtCreate stays text and returns as it came.
constexpr FieldTable kGroupDTOFields{
    field(u"groupId", &GroupDTO::groupId),
    field(u"roomId", &GroupDTO::roomId),
    field(u"groupName", &GroupDTO::groupName),
    field(u"ownerId", &GroupDTO::ownerId),
    field(u"status", &GroupDTO::status),
    lenientField(u"members", &GroupDTO::members),
    field(u"gmtCreate", &GroupDTO::gmtCreate),
};

} // namespace

GroupDTO GroupDTO::fromJson(const JsonObject &json)
{
    return readFields<GroupDTO>(kGroupDTOFields, json);
}

JsonObject GroupDTO::toJson() const
{
    return writeFields(kGroupDTOFields, *this);
}

} // namespace tavrin
