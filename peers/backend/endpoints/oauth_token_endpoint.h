#pragma once

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// "/oauth2/token" of the authorisation server. The password grant needs
// the application client's HTTP Basic credentials, an account's e-mail
// address or mobile number as "username" and its password, and answers the
// token set inside the application envelope: {"code": 0, "data":
// {"access_token", "refresh_token", "token_type", "expires_in"}, "msg": ""}.
// The community grants ("community_token" with an issued trader access
// token, "refresh_token" with an unspent refresh token, each unexpired and
// with the community client id) answer a fresh token set at the top level,
// without envelope. Refusals are envelopes with a business code: wrong
// client credentials HTTP 401, a wrong user or password HTTP 200 (a
// business refusal the terminal shows), a grant type it does not serve or a
// body that is not a form HTTP 400, an unknown community client HTTP 401
// and a trader or refresh token that was not issued, is spent or has
// expired HTTP 400.
class OAuthTokenEndpoint {
public:
    static void install(BackendRouteTable &routes, BackendState &state);
};

} // namespace tavrin
