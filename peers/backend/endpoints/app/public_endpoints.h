#pragma once

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// Area "public" without the uploads: the signed-in user's record and
// status, the device report, closing the account (which withdraws the
// user's tokens, so the session ends), the reference data the app-wide
// services load and the global search over instruments and news.
class PublicEndpoints {
public:
    static void install(BackendRouteTable &routes, BackendState &state);
};

} // namespace tavrin
