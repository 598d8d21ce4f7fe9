#pragma once

namespace tavrin {

class BackendRouteTable;

// Every operation of the application API that the back end does not serve
// yet answers HTTP 200 with the envelope {"code": 40400, "data": null,
// "msg": "Not available"}, a business refusal the terminal shows as a
// notice (not a session code, so it never signs the user out).
class AppApiFallback {
public:
    static void install(BackendRouteTable &routes);
};

} // namespace tavrin
