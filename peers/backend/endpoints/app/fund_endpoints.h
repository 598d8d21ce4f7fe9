#pragma once

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// Area "fund": the trading wallet with its balances in both currencies,
// the asset wallets, the ledger of wallet records with its total and the
// deposit and withdrawal orders.
class FundEndpoints {
public:
    static void install(BackendRouteTable &routes, BackendState &state);
};

} // namespace tavrin
