#pragma once

#include <memory>

namespace tavrin {

class CommunityRoutes;
struct CommunityState;

// The announcements the terminal presents ("/cms/announcement/get-list",
// at most the query's "limit", those of every language and of the query's
// "locale") and their read receipts ("/cms/announcement/mark-read").
class AnnouncementEndpoints {
public:
    static void install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state);
};

} // namespace tavrin
