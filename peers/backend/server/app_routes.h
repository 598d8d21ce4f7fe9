#pragma once

#include "backend/server/app_call.h"

#include "app/utils/json/json_value.h"

#include <QString>

#include <functional>

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// Adds the POST operations of the application API ("/app-api/v1/" and an
// action such as "order/create-order") to the route table. A handler
// answers the envelope's data, or throws an AppRefusal, which is answered
// as an envelope with its code and message.
//
// Account-bound operations need the bearer token of a signed-in user in
// "Authorization": without one they answer HTTP 401 with the session code
// "not signed in", with a token the authorisation server did not issue
// HTTP 401 with "session expired". Both end the terminal's session, as the
// operator's service does when a session is gone.
class AppRoutes {
public:
    using Handler = std::function<JsonValue(const AppCall &)>;

    AppRoutes(BackendRouteTable &routes, BackendState &state) : routes_(routes), state_(state) {}

    // An operation anyone may call (sign-up, one-time codes).
    void open(const QString &action, Handler handler);
    void signedIn(const QString &action, Handler handler);

    static QString path(const QString &action);

private:
    void add(const QString &action, Handler handler, bool needsUser);

    BackendRouteTable &routes_;
    BackendState &state_;
};

} // namespace tavrin
