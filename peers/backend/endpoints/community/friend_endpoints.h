#pragma once

#include <memory>

namespace tavrin {

class CommunityRoutes;
struct CommunityState;

// Friends, friend requests, following and profiles ("/friend/..."). The
// request list holds the requests the demo user received and sent, newest
// first; the count is of the received ones still pending. Agreeing makes
// the two friends. The two look-ups by e-mail and by user number answer
// null data when nobody matches.
class FriendEndpoints {
public:
    static void install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state);
};

} // namespace tavrin
