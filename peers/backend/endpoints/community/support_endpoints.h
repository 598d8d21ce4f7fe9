#pragma once

#include <memory>

namespace tavrin {

class CommunityRoutes;
struct CommunityState;

// Support tickets ("/cms/agent/...": list by "statusGroup" "processing" or
// "resolved", detail, submit, reply) and live support ("/agent/...": the
// availability, a GET, and connecting a live chat, which opens one support
// room with the service desk). A reply puts the ticket back in the agents'
// hands, a resolved one included.
class SupportEndpoints {
public:
    static void install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state);
};

} // namespace tavrin
