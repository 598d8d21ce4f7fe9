/*
 * Turns stored posts and comments into the JSON objects the terminal receives. Names and avatars
 * are looked up by user id while the answer is built, so they are not stored with a post or
 * comment. Nothing here changes the state, and comment() builds its nested entries with reply().
 */
#include "backend/endpoints/community/article_json.h"

#include "backend/endpoints/community/community_json.h"
#include "backend/endpoints/community/community_lookup.h"
#include "backend/endpoints/community/community_state.h"

namespace tavrin {

using J = CommunityJson;

// The number of comments is asked of the store for each answer, while likes come from the post's
// own counter, which the like handlers keep in step with the flag.
JsonObject ArticleJson::listItem(const CommunityState &state, const ContentArticle &article)
{
    return J::object({
        {"id", article.id},
        {"userId", article.userId},
        {"nickname", CommunityLookup::nickname(state, article.userId)},
        {"avatar", CommunityLookup::avatar(state, article.userId)},
        {"title", J::textOrNull(article.title)},
        {"titleIcon", nullptr},
        {"context", article.context},
        {"resourceType", J::integer(article.resourceType)},
        {"reviewerCount", article.views},
        {"commentCount", state.content.commentCount(article.id)},
        {"likeCount", article.likeCount},
        {"liked", article.liked},
        {"favorite", article.favorite},
        {"gmtCreate", article.createdAt},
        {"resourceList", J::list(article.resources)},
    });
}

// Expects a top-level comment: replies are found by rootId, and a reply's id is not used as one,
// so passing a reply would give an empty list.
JsonObject ArticleJson::comment(const CommunityState &state, const ContentComment &comment)
{
    JsonArray replies;
    for (const ContentComment &other : state.content.comments) {
        // Matching the root rather than the parent gathers the whole thread in one flat list, in
        // stored order. If 11 answers 10 and 12 answers 11, both appear under 10 and replyCount is
        // 2.
        if (other.rootId == comment.id)
            replies.append(reply(state, other));
    }
    return J::object({
        {"id", comment.id},
        {"articleId", comment.articleId},
        {"commenterId", comment.commenterId},
        {"nickname", CommunityLookup::nickname(state, comment.commenterId)},
        {"avatar", CommunityLookup::avatar(state, comment.commenterId)},
        {"context", comment.context},
        {"status", 0},
        {"likeCount", comment.likeCount},
        {"liked", comment.liked},
        {"replyCount", replies.size()},
        {"replies", replies},
        {"gmtCreate", comment.createdAt},
    });
}

// Carries parentId and rootId, which the form of a top-level comment lacks, so the terminal can
// place an entry of the flat list within its thread.
JsonObject ArticleJson::reply(const CommunityState &state, const ContentComment &reply)
{
    return J::object({
        {"id", reply.id},
        {"parentId", reply.parentId},
        {"rootId", reply.rootId},
        {"commenterId", reply.commenterId},
        {"nickname", CommunityLookup::nickname(state, reply.commenterId)},
        {"avatar", CommunityLookup::avatar(state, reply.commenterId)},
        {"replyToUserId", J::textOrNull(reply.replyToUserId)},
        {"replyToUserNickname", J::textOrNull(CommunityLookup::nickname(state, reply.replyToUserId))},
        {"context", reply.context},
        {"likeCount", reply.likeCount},
        {"liked", reply.liked},
        {"gmtCreate", reply.createdAt},
    });
}

} // namespace tavrin
