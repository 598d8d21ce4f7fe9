#pragma once

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// Area "order": placing, closing, changing and withdrawing orders of the
// demo account, and its open positions, pending limit orders, closed
// trades and their total profit. A market order opens a position at once
// at the current quote of its side (a buy at the ask, a sell at the bid);
// a limit order waits with its margin frozen until it is withdrawn (the
// demo venue never fills it).
class OrderEndpoints {
public:
    static void install(BackendRouteTable &routes, BackendState &state);
};

} // namespace tavrin
