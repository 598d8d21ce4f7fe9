#pragma once

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// The stock workspace's part of area "market": the calendar cards, the
// earnings and economic calendars between two days (today and the six
// days after when a bound is missing) and the industries with their
// stocks.
class MarketCalendarEndpoints {
public:
    static void install(BackendRouteTable &routes, BackendState &state);
};

} // namespace tavrin
