#pragma once

#include "app/utils/money/typed_id.h"

namespace tavrin {

// The server's id of one reward record: a commission from an invited user
// or a profit share from a follower.
class RewardId : public TypedId<RewardId> {
public:
    using TypedId::TypedId;
};

} // namespace tavrin
