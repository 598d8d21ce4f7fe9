#pragma once

#include "app/utils/container/lifecycle.h"

#include <QCoroTask>

namespace tavrin {

// The per-account unread counters of the chat and notice badges. The
// realtime connection requires it to be registered before it is made; the
// chat message adapter asks it to recount after storing a message from
// someone else. The counting itself belongs to the chat screens' data
// layer, which overrides these operations; the base counts nothing.
class NotificationCountService : public Lifecycle {
public:
    NotificationCountService() = default;

    virtual QCoro::Task<> updateMessageUnreadCount() { co_return; }
    virtual QCoro::Task<> updateAppBadge() { co_return; }
    // Recounts everything and sets the application badge.
    virtual QCoro::Task<> refreshCountsAndAppBadge() { co_return; }
};

} // namespace tavrin
