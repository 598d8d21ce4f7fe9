#pragma once

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// The operations of the application API for the account, settings, public
// data, uploads, market data, orders, wallet and bank cards.
class AppApiEndpoints {
public:
    static void install(BackendRouteTable &routes, BackendState &state);
};

} // namespace tavrin
