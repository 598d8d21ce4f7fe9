#pragma once

#include <memory>

namespace tavrin {

class CommunityRoutes;
struct CommunityState;

// Posts and their comments ("/article/..."): the feed (newest first,
// filtered by a "keyword" in the text or title), publishing, deleting the
// user's own posts and comments, likes and favourites, and the comment
// threads. Liking twice counts once. A new comment answers its id; with
// "parentCommentId" it is a reply in that comment's thread.
class ArticleEndpoints {
public:
    static void install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state);
};

} // namespace tavrin
