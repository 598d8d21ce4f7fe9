#pragma once

#include <memory>

namespace tavrin {

class CommunityRoutes;
struct CommunityState;

// The demo user as a pilot: the application status, applying and
// re-applying, and the user's own pilot settings. An application (or a
// new one after a failed review) puts the user in review; a second one
// while in review or opened is refused.
class PilotApplicationEndpoints {
public:
    static void install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state);
};

} // namespace tavrin
