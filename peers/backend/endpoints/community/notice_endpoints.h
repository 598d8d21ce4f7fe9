#pragma once

#include <memory>

namespace tavrin {

class CommunityRoutes;
struct CommunityState;

// The demo user's system messages (newest first, filtered by the query's
// "type" and "readStatus" when given), marking them read, and the unread
// count as a text at "/web-api/v1/notice/get-unread-sys-msg-count".
class NoticeEndpoints {
public:
    static void install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state);
};

} // namespace tavrin
