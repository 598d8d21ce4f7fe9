#pragma once

#include <memory>

namespace tavrin {

class CommunityRoutes;
struct CommunityState;

// The demo user's chat rooms and their records ("/chat/sync-state",
// "/chat/rooms", "/chat/records", "/chat/create-chat"). A room the user is
// not in is "not found". Records page by their numeric ids: with
// "afterId" the oldest records after it first, with "beforeId" the newest
// records before it first, with neither the newest first.
class ChatEndpoints {
public:
    static void install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state);
};

} // namespace tavrin
