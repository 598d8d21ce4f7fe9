#pragma once

#include <memory>

namespace tavrin {

class CommunityRoutes;
struct CommunityState;

// Following pilots and the demo user's copy settings ("/pilot/follow-...",
// "/pilot/...-follow-settings"). Following is idempotent; a copy setting
// names its pilot by "targetId", needs "amount" in fixed mode (type 0) and
// "qtyRate" in percentage mode (type 1), and replaces an earlier setting
// for the same pilot.
class CopyTradingEndpoints {
public:
    static void install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state);
};

} // namespace tavrin
