#pragma once

#include "backend/demo/backend_settings.h"
#include "backend/demo/issued_tokens.h"

#include "app/utils/json/json_value.h"

namespace tavrin {

// What the back end knows and remembers while it runs; every endpoint
// reads and changes this one object.
struct BackendState {
    BackendSettings settings;
    IssuedTokens tokens;
    // The demo user's switches as the older API last received them.
    JsonObject securitySettings;
};

} // namespace tavrin
