#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

// Handles an inbound AGENT frame (action 9) of the support live chat: a
// frame whose "msgType" is the integer 0 or 1 goes to the chat message
// adapter, whose store work runs on without being awaited; anything else
// is ignored.
void agentHandle(const JsonObject &frame);

} // namespace tavrin
