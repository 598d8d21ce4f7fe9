#pragma once

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// Area "auth": sign-up, one-time codes and the password reset, open to
// anyone. The back end sends no message: the one-time code is the setting
// BackendSettings::oneTimeCode. A correct code answers {"token", "info":
// {"account", "type"}}; the token, sent as the header "otp-token",
// completes a sign-up ("verify-register-code") or a password reset
// ("valid-captcha") once.
class AuthEndpoints {
public:
    static void install(BackendRouteTable &routes, BackendState &state);
};

} // namespace tavrin
