#pragma once

#include "app/utils/reactive/subscription.h"

#include <functional>
#include <vector>

namespace tavrin {

class NotificationCountService;

// Adds to `watches` one subscription per source of the unread notice count
// (system notices, friend requests, support chats), each calling back.
void watchNoticeCount(const NotificationCountService &counts, std::vector<Subscription> &watches,
                      const std::function<void()> &changed);

} // namespace tavrin
