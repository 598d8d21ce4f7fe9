#pragma once

#include <memory>

namespace tavrin {

class CommunityRoutes;
struct CommunityState;

// The demo user's groups ("/chat/sync-chat-data" and the group
// operations). Only friends can be added; only a member renames or leaves
// (an owner who leaves hands the group to the next member); only the owner
// deletes, which removes the group's room and records too.
class GroupEndpoints {
public:
    static void install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state);
};

} // namespace tavrin
