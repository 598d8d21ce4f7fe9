#pragma once

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// The community areas of the application API: pilots and copy trading,
// friends, chat and groups, posts and news, system messages and
// announcements, support tickets and live support. They share one seeded
// CommunityState, which the handlers change as the operations ask; every
// operation needs a signed-in user.
class CommunityEndpoints {
public:
    static void install(BackendRouteTable &routes, BackendState &state);
};

} // namespace tavrin
