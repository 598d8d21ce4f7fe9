#include "app/dataSdk/models/social/group_add_member_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kGroupAddMemberDTOFields = std::tuple{
    field(u"groupId", &GroupAddMemberDTO::groupId),
    field(u"memberIds", &GroupAddMemberDTO::memberIds),
};

} // namespace

JsonObject GroupAddMemberDTO::toJson() const
{
    return writeFields(kGroupAddMemberDTOFields, *this);
}

} // namespace tavrin
