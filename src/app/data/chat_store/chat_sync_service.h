#pragma once

#include "app/utils/container/lifecycle.h"

#include <QCoroTask>
#include <QString>

namespace tavrin {

// The per-account chat synchronisation with the server. The realtime
// connection requires it to be registered before it is made; the
// synchronisation runs themselves (friends, group members, room snapshots,
// records, each ending with its completion event) belong to the chat
// screens' data layer and are added with them.
class ChatSyncService : public Lifecycle {
public:
    ChatSyncService() = default;

    // Pulls the signed-in user's room snapshots into the chat store; the
    // reason ("login-startup", "app-resumed") only labels the run in the
    // log. The pull arrives with the chat screens' data layer, which
    // overrides it; the base pulls nothing.
    virtual QCoro::Task<> syncAfterAppEntered(QString reason)
    {
        Q_UNUSED(reason);
        co_return;
    }
};

} // namespace tavrin
