#pragma once

#include "app/utils/money/typed_id.h"

namespace tavrin {

// The server's id of a message in a chat room, as the history pages count from it.
class ChatMessageId : public TypedId<ChatMessageId> {
public:
    using TypedId::TypedId;
};

} // namespace tavrin
