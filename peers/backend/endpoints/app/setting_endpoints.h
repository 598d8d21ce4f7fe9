#pragma once

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// Area "setting": the signed-in user's password, bound account, profile
// and privacy switches. An account change spends the token of a
// "verify-register-code" check of the new account; a new e-mail address
// becomes the sign-in name.
class SettingEndpoints {
public:
    static void install(BackendRouteTable &routes, BackendState &state);
};

} // namespace tavrin
