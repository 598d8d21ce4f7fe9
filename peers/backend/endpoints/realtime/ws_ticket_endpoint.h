#pragma once

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// POST "/tavrin-bff-socket/ws-api/v1/auth/build-ticket": with the bearer
// token of a signed-in user it answers {"code": 0, "data": "<ticket>",
// "msg": ""}, a one-time ticket for the WebSocket peer, issued to the
// account's sign-in name (its e-mail address, else its mobile); without a
// token HTTP 401 with the code "not signed in", with one that was not
// issued or has expired HTTP 401 with "session expired".
class WsTicketEndpoint {
public:
    static void install(BackendRouteTable &routes, BackendState &state);
};

} // namespace tavrin
