#pragma once

#include "app/utils/money/typed_id.h"

namespace tavrin {

// The server's id of a chat room, a group's room or a direct one.
class RoomId : public TypedId<RoomId> {
public:
    using TypedId::TypedId;
};

} // namespace tavrin
