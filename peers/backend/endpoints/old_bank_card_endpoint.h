#pragma once

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// GET "/api/mob/trade/bank-card-info-entity/getBankCard" of the older API:
// the signed-in user's bank card (every key a text); without a valid
// "token" header: code 401.
class OldBankCardEndpoint {
public:
    static void install(BackendRouteTable &routes, BackendState &state);
};

} // namespace tavrin
