/*
 * Creates one seeded CommunityState and passes it to each area's install, which registers handlers
 * through the same CommunityRoutes. Because the areas work on the same object, a change in one
 * shows in the others: a friend gained through the friend endpoints can be added to a group right
 * away.
 */
#include "backend/endpoints/community/community_endpoints.h"

#include "backend/endpoints/community/announcement_endpoints.h"
#include "backend/endpoints/community/article_endpoints.h"
#include "backend/endpoints/community/chat_endpoints.h"
#include "backend/endpoints/community/community_routes.h"
#include "backend/endpoints/community/community_state.h"
#include "backend/endpoints/community/copy_trading_endpoints.h"
#include "backend/endpoints/community/friend_endpoints.h"
#include "backend/endpoints/community/group_endpoints.h"
#include "backend/endpoints/community/news_endpoints.h"
#include "backend/endpoints/community/notice_endpoints.h"
#include "backend/endpoints/community/pilot_application_endpoints.h"
#include "backend/endpoints/community/pilot_endpoints.h"
#include "backend/endpoints/community/support_endpoints.h"

#include <memory>

namespace tavrin {

void CommunityEndpoints::install(BackendRouteTable &routes, BackendState &state)
{
    CommunityRoutes community(routes, state);
    // Handlers that capture this pointer keep the state alive after install returns, while the
    // local CommunityRoutes is gone by then and must not be captured. A second install would start
    // from a fresh seed.
    const auto shared = std::make_shared<CommunityState>(CommunityState::seeded());
    PilotEndpoints::install(community, shared);
    CopyTradingEndpoints::install(community, shared);
    PilotApplicationEndpoints::install(community, shared);
    FriendEndpoints::install(community, shared);
    ChatEndpoints::install(community, shared);
    GroupEndpoints::install(community, shared);
    ArticleEndpoints::install(community, shared);
    NewsEndpoints::install(community, shared);
    NoticeEndpoints::install(community, shared);
    AnnouncementEndpoints::install(community, shared);
    SupportEndpoints::install(community, shared);
}

} // namespace tavrin
