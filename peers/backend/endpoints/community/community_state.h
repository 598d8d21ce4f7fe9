#pragma once

#include "backend/demo/content_state.h"
#include "backend/demo/content_support_desk.h"
#include "backend/demo/social_pilot_board.h"
#include "backend/demo/social_state.h"

namespace tavrin {

// Everything the community endpoints read and change, shared by their
// handlers for as long as the server runs.
struct CommunityState {
    SocialState social;
    SocialPilotBoard pilots;
    ContentState content;
    ContentSupportDesk support;

    static CommunityState seeded()
    {
        return {SocialState::seeded(), SocialPilotBoard::seeded(), ContentState::seeded(),
                ContentSupportDesk::seeded()};
    }
};

} // namespace tavrin
