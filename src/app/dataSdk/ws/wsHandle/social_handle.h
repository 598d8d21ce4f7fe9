#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

// Handles an inbound SOCIAL frame (action 6): chat messages, room
// notices, typing notices and read receipts go to the chat message
// adapter, whose store work runs on without being awaited; other codes
// are ignored.
void socialHandle(const JsonObject &frame);

} // namespace tavrin
