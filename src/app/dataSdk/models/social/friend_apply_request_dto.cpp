#include "app/dataSdk/models/social/friend_apply_request_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kFriendApplyRequestDTOFields = std::tuple{
    field(u"userId", &FriendApplyRequestDTO::userId),
    field(u"remark", &FriendApplyRequestDTO::remark),
};

} // namespace

JsonObject FriendApplyRequestDTO::toJson() const
{
    return writeFields(kFriendApplyRequestDTOFields, *this);
}

} // namespace tavrin
