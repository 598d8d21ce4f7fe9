#pragma once

#include "app/utils/container/lifecycle.h"

namespace tavrin {

// The per-account chat synchronisation with the server. The realtime
// connection requires it to be registered before it is made; the
// synchronisation runs themselves (friends, group members, room snapshots,
// records, each ending with its completion event) belong to the chat
// screens' data layer and are added with them.
class ChatSyncService : public Lifecycle {
public:
    ChatSyncService() = default;
};

} // namespace tavrin
