#pragma once

#include <memory>

namespace tavrin {

class CommunityRoutes;
struct CommunityState;

// The pilot rankings, search, detail, statistics and info ("/pilot/...").
// Rankings are filtered by the query's "marketType" (null: all markets)
// and numbered within the result; a pilot is named by its pilot id or its
// user id; an unknown pilot is refused with "not found".
class PilotEndpoints {
public:
    static void install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state);
};

} // namespace tavrin
