#pragma once

#include "app/utils/money/typed_id.h"

namespace tavrin {

// The server's id of a community group.
class GroupId : public TypedId<GroupId> {
public:
    using TypedId::TypedId;
};

} // namespace tavrin
