/*
 * Turns a join request into JSON by walking a table of two keys; the type has a writer and no
 * reader.
 */
#include "app/dataSdk/models/social/group_join_apply_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kGroupJoinApplyDTOFields{
    field(u"groupId", &GroupJoinApplyDTO::groupId),
    field(u"remark", &GroupJoinApplyDTO::remark),
};

} // namespace

JsonObject GroupJoinApplyDTO::toJson() const
{
    return writeFields(kGroupJoinApplyDTOFields, *this);
}

} // namespace tavrin
