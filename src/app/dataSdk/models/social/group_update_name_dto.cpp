/*
 * Turns a group rename into JSON from a two-row table; the group and its new name travel in the
 * same object.
 */
#include "app/dataSdk/models/social/group_update_name_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kGroupUpdateNameDTOFields{
    field(u"groupId", &GroupUpdateNameDTO::groupId),
    field(u"groupName", &GroupUpdateNameDTO::groupName),
};

} // namespace

JsonObject GroupUpdateNameDTO::toJson() const
{
    return writeFields(kGroupUpdateNameDTOFields, *this);
}

} // namespace tavrin
