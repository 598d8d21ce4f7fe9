#pragma once

#include "app/utils/money/typed_id.h"

namespace tavrin {

// The server's id of a user: a member, a friend, a follower, a pilot, an
// author or the one signed in.
class UserId : public TypedId<UserId> {
public:
    using TypedId::TypedId;
};

} // namespace tavrin
