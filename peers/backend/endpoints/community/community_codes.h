#pragma once

namespace tavrin {

// Business codes of the community areas' refusals, shown to the user; none
// is a session code. A malformed body is BackendCode::badRequest.
struct CommunityCode {
    static constexpr int notFound = 30301;   // no such pilot, user, room, group, post, message or ticket
    static constexpr int notAllowed = 30302; // it exists, but the signed-in user may not do this
};

} // namespace tavrin
