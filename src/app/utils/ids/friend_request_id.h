#pragma once

#include "app/utils/money/typed_id.h"

namespace tavrin {

// The server's id of one friend request, which accepting or refusing it names.
class FriendRequestId : public TypedId<FriendRequestId> {
public:
    using TypedId::TypedId;
};

} // namespace tavrin
