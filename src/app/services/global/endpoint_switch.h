#pragma once

#include "app/config/app_config.h"

namespace tavrin {

// Points the running system at another endpoint set (the debug console's
// switch between the production and the development servers): sets the
// six endpoint fields, then the base addresses of the live clients in this
// order: the application API's HTTP client, the WebSocket ticket client
// and the authorisation client. The older "/api/mob/" client keeps the
// address it was made with; the WebSocket address and the help origin are
// read at their next use.
void applyEndpoints(const AppConfig::Endpoints &endpoints);

} // namespace tavrin
