#pragma once

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// Area "market": the instrument lists, details, search, candles, the
// user's favourites and the instrument news, from the demo venue.
class MarketEndpoints {
public:
    static void install(BackendRouteTable &routes, BackendState &state);
};

} // namespace tavrin
