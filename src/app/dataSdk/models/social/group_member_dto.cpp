#include "app/dataSdk/models/social/group_member_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kGroupMemberDTOFields = std::tuple{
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
