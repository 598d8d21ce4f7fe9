#pragma once

#include "app/dataSdk/models/social/friend_apply_request_dto.h"

namespace tavrin {

// A new remark name for a friend: userId the friend, remark the new name.
// The body has the two keys of a friend request, so it shares that writer.
struct FriendRemarkUpdateDTO : FriendApplyRequestDTO {
};

} // namespace tavrin
