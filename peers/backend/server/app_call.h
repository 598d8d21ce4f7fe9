#pragma once

#include "backend/server/backend_request.h"
#include "backend/server/request_fields.h"

#include <QString>

namespace tavrin {

struct BackendAccount;
class DemoTradingAccount;
struct BackendState;

// One request to an operation of the application API, as its handler sees
// it: the HTTP request, the back end's state and, for account-bound
// operations, the signed-in user.
struct AppCall {
    const BackendRequest &request;
    BackendState &state;
    QString user; // the signed-in user's id; empty for open operations

    // The body as a JSON object; an empty body is an empty object. Any
    // other body is refused as a bad request.
    RequestFields body() const;
    // The signed-in user's account; an account that is gone ends the
    // session ("session expired", HTTP 401).
    BackendAccount &account() const;
    // The signed-in user's own trading book: every order, position, wallet
    // and fund operation reads and changes this one only.
    DemoTradingAccount &trading() const;
};

} // namespace tavrin
