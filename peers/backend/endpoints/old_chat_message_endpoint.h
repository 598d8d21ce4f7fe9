#pragma once

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// POST "/api/mob/social/chats-msg/deleteById" of the older API: {"ids":
// [texts]} from a signed-in user; the answer's data is {}. Without a valid
// "token" header: code 401; a body without a list of texts: code 400.
class OldChatMessageEndpoint {
public:
    static void install(BackendRouteTable &routes, BackendState &state);
};

} // namespace tavrin
