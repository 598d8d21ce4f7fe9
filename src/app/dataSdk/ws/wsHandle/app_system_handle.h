#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

// Handles an inbound APP_SYSTEM frame (action 8). The server's app-system
// messages carry nothing the terminal acts on: every frame is accepted
// and has no effect, whatever it holds.
void appSystemHandle(const JsonObject &frame);

} // namespace tavrin
