#pragma once

#include "app/config/app_config.h"

namespace tavrin {

// Points the running system at another endpoint set (the debug console's
// switch between the production and the development servers): sets the
// six endpoint fields, then the base addresses of the live clients in this
// order: the application API's HTTP client, the WebSocket ticket client,
// the authorisation client and the older "/api/mob/" client. The older
// client moves too: left on the old host it would send one environment's
// tokens to the other. The WebSocket address and the help origin are read
// at their next use.
void applyEndpoints(const AppConfig::Endpoints &endpoints);

} // namespace tavrin
