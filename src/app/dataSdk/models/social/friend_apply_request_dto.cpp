#include "app/dataSdk/models/social/friend_apply_request_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kFriendApplyRequestDTOFields{
    field(u"userId", &FriendApplyRequestDTO::userId),
    field(u"remark", &FriendApplyRequestDTO::remark),
};

} // namespace

JsonObject FriendApplyRequestDTO::toJson() const
{
    return writeFields(kFriendApplyRequestDTOFields, *this);
}

} // namespace tavrin
