#pragma once

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// GET "/api/mob/market/financial-calendar-entity/getCalendarListByDate" and
// ".../economic-calendar-entity/getEconomicListByDate" of the older API:
// the entries of the day in the URL query "date" ("yyyy-M-d", with or
// without leading zeros), as {"records": [...]}; a missing or malformed
// date: code 400.
class OldCalendarEndpoints {
public:
    static void install(BackendRouteTable &routes, const BackendState &state);
};

} // namespace tavrin
