#pragma once

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// POST "/api/mob/ucenter/user-profile/updateSecuritySetting" of the older
// API: a signed-in user's nine switches (JSON booleans under their own
// names) are kept; the answer's data is {}. Without a valid "token" header:
// code 401; a switch missing or not a boolean: code 400.
class OldSecuritySettingEndpoint {
public:
    static void install(BackendRouteTable &routes, BackendState &state);
};

} // namespace tavrin
