#pragma once

#include <QString>

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// The strategy marketplace service under "/tavrin-bff-app/app-api/v1/
// marketplace": catalogue search, listings, comments, favourites, follows,
// the author profile, drafts with revisions, submit, withdraw and restore,
// and acquisitions with idempotency keys, packages and confirmations. Its
// answers are the envelope {"code", "data", "msg"}; a refusal has a
// non-zero code, an HTTP status and a "msg" of the form "CODE:detail".
// Its state starts with the demo listings and lives in state.marketplace.
class MarketplaceEndpoints {
public:
    static QString prefix();
    static void install(BackendRouteTable &routes, BackendState &state);
};

} // namespace tavrin
