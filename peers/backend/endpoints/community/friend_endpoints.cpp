/*
 * Works on three lists of the shared social state: friends, friend requests and follows. A request
 * goes from applyFriend, as pending, to answerRequest, which closes it and on agreement adds the
 * friend; follows are one-way pairs that change independently of friendship. Helpers such as
 * otherUser, friendOf and receivedRequest do the checks and throw, so the code after them can
 * assume a valid target. The caller is taken to be the demo user throughout, which holds because
 * CommunityRoutes refuses other accounts.
 */
#include "backend/endpoints/community/friend_endpoints.h"

#include "backend/demo/demo_account.h"
#include "backend/endpoints/community/article_json.h"
#include "backend/endpoints/community/community_json.h"
#include "backend/endpoints/community/community_lookup.h"
#include "backend/endpoints/community/community_routes.h"
#include "backend/endpoints/community/community_state.h"
#include "backend/server/app_page.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_codes.h"

#include <algorithm>

namespace tavrin {

namespace {

using J = CommunityJson;

// Never returns, so the code after a guarded call can rely on the condition having been met.
[[noreturn]] void notAllowed(const QString &why)
{
    throw AppRefusal{BackendCode::notAllowed, why};
}

// The full profile of a user as seen by the demo user. Counts are worked out from the lists on
// each call, so there are no stored totals to keep in step.
JsonObject relInfo(const CommunityState &state, const SocialUser &user)
{
    const QString me = DemoAccount::userId();
    // Following has a direction: this is true when the demo user follows the other one, not the
    // reverse.
    const bool focus = state.social.isFollowing(me, user.userId);
    const bool isFriend = state.social.isFriend(user.userId);
    const qint64 articles = std::count_if(state.content.articles.begin(), state.content.articles.end(),
                                          [&](const ContentArticle &a) { return a.userId == user.userId; });
    const QString background = QStringLiteral("https://static.tavrin.test/background/%1.png").arg(user.userId);
    // Some values are sent under two keys ("isFocus" and "focus", "isFriend" and "friend", "bgImg"
    // and "backgroundImg"); a change to one must be made to its twin as well.
    return J::object({
        {"userId", user.userId},
        {"nickname", user.nickname},
        {"avatar", user.avatar},
        {"userNumber", user.userNumber},
        {"gender", user.gender},
        {"bgImg", background},
        {"description", user.description},
        {"backgroundImg", background},
        {"isFocus", focus},
        {"isFriend", isFriend},
        {"country", user.country},
        {"countryText", user.country},
        {"city", user.city},
        {"cityText", user.city},
        {"followCount", state.social.followCount(user.userId)},
        {"fansCount", state.social.fansCount(user.userId)},
        {"articleCount", articles},
        {"verificationFriend", user.verificationFriend},
        {"allowedAddFriend", user.allowedAddFriend},
        {"title", nullptr},
        {"titleIcon", nullptr},
        {"focus", focus},
        {"friend", isFriend},
    });
}

// The short form of a profile for search, with flags that tell whether a friend request is
// possible. "canApply" mirrors the refusals of applyFriend: it is false for the demo user, for an
// existing friend and for a user who takes no requests. If a rule changes there, it has to change
// here too.
JsonObject searchResult(const CommunityState &state, const SocialUser &user)
{
    const bool self = user.userId == DemoAccount::userId();
    const bool isFriend = state.social.isFriend(user.userId);
    return J::object({
        {"userId", user.userId},
        {"nickname", user.nickname},
        {"avatar", user.avatar},
        {"userNumber", user.userNumber},
        {"isSelf", self},
        {"isFriend", isFriend},
        {"canApply", !self && !isFriend && user.allowedAddFriend},
        {"allowedAddFriend", user.allowedAddFriend},
        {"verificationFriend", user.verificationFriend},
    });
}

// The name and avatar are those of the sender, so a request the demo user sent shows the demo
// user's own.
JsonObject requestItem(const CommunityState &state, const SocialFriendRequest &request)
{
    return J::object({
        {"applicationId", request.id},
        {"fromUserId", request.fromUserId},
        {"targetUserId", request.targetUserId},
        {"fromName", CommunityLookup::nickname(state, request.fromUserId)},
        {"avatar", CommunityLookup::avatar(state, request.fromUserId)},
        {"content", request.content},
        {"status", request.status},
        {"gmtCreate", request.createdAt},
        {"isRead", request.isRead},
    });
}

// A pending request the demo user received, for agreeing or rejecting.
SocialFriendRequest &receivedRequest(CommunityState &state, const QString &id)
{
    // Returns a reference into the stored list, so that the caller can change the request in
    // place.
    for (SocialFriendRequest &request : state.social.friendRequests) {
        // A request the demo user sent is skipped like an unknown id and ends as "not found";
        // nobody can agree to their own request.
        if (request.id != id || request.targetUserId != DemoAccount::userId())
            continue;
        // An answer is final: a second agree or reject is refused, so a rejected request cannot be
        // turned into a friendship later.
        if (request.status != SocialFriendRequest::pending)
            notAllowed(QStringLiteral("This friend request was already answered"));
        return request;
    }
    throw AppRefusal{BackendCode::notFound, QStringLiteral("Friend request not found")};
}

// Another user the demo user acts on (not the user themself).
const SocialUser &otherUser(const CommunityState &state, const QString &userId)
{
    // An unknown id is refused as not found before the comparison with the demo user.
    const SocialUser &user = CommunityLookup::user(state, userId);
    if (user.userId == DemoAccount::userId())
        notAllowed(QStringLiteral("You cannot do this to yourself"));
    return user;
}

// Gives the stored friend entry for editing. A user who exists but is not a friend is refused just
// like an unknown one.
SocialFriend &friendOf(CommunityState &state, const QString &userId)
{
    SocialFriend *found = state.social.findFriend(userId);
    if (!found)
        throw AppRefusal{BackendCode::notFound, QStringLiteral("Friend not found")};
    return *found;
}

// Sends a friend request from the demo user, or renews the one still open. No friendship is made
// at this point; the request is stored as pending.
JsonValue applyFriend(const AppCall &call, CommunityState &state)
{
    const RequestFields body = call.body();
    const SocialUser &user = otherUser(state, body.requiredText(u"userId"));
    // Friendship is tested first, so an existing friend gets this reason even if that user accepts
    // no requests.
    if (state.social.isFriend(user.userId))
        notAllowed(QStringLiteral("You are already friends"));
    if (!user.allowedAddFriend)
        notAllowed(QStringLiteral("This user does not accept friend requests"));
    const QString remark = body.text(u"remark").value_or(QString());
    for (SocialFriendRequest &request : state.social.friendRequests) {
        // Direction and status both count. Only an open request from the demo user to this user is
        // reused; after a rejection, asking again adds a new one.
        if (request.fromUserId == DemoAccount::userId() && request.targetUserId == user.userId
            && request.status == SocialFriendRequest::pending) {
            // The time stays that of the first request, so renewing does not move it up in the
            // request list.
            request.content = remark; // asking again renews the message
            return true;
        }
    }
    // The final true marks the request as read, since the demo user wrote it.
    state.social.friendRequests.prepend({state.social.newId(), DemoAccount::userId(), user.userId, remark,
                                         SocialFriendRequest::pending, J::now(), true});
    return true;
}

// Shared by agree and reject, which differ only in the flag.
JsonValue answerRequest(const AppCall &call, CommunityState &state, bool agree)
{
    // This reference stays valid below because the new friend is appended to another list, not to
    // friendRequests.
    SocialFriendRequest &request = receivedRequest(state, call.body().requiredText(u"id"));
    request.status = agree ? SocialFriendRequest::agreed : SocialFriendRequest::rejected;
    request.isRead = true;
    // The two may already be friends although this request is still open, and a second entry would
    // list the friend twice. A new friend starts with an empty remark.
    if (agree && !state.social.isFriend(request.fromUserId))
        state.social.friends.append({request.fromUserId, QString()});
    return true;
}

// Follows or unfollows so that repeating a request leaves the same state and is still answered
// with true.
JsonValue setFollowing(const AppCall &call, CommunityState &state, bool follow)
{
    const SocialUser &user = otherUser(state, call.body().requiredText(u"id"));
    const QString me = DemoAccount::userId();
    // The fans list shows one item per stored pair, so a duplicate pair would show the same fan
    // twice.
    if (follow && !state.social.isFollowing(me, user.userId))
        state.social.follows.append({me, user.userId});
    // Removes the pair in this direction only; if the other user follows the demo user, that
    // stays.
    if (!follow)
        state.social.follows.removeIf(
            [&](const SocialFollow &f) { return f.followerId == me && f.followeeId == user.userId; });
    return true;
}

// The user a paged list is about: the query's "id", else the demo user.
QString pageUser(const AppPage &page, const CommunityState &state)
{
    // Leaving out "id" selects the demo user, while an id that is given but unknown is refused and
    // does not yield an empty list.
    const QString userId = page.queryFields().text(u"id").value_or(DemoAccount::userId());
    return CommunityLookup::user(state, userId).userId;
}

} // namespace

void FriendEndpoints::install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state)
{
    routes.post(QStringLiteral("friend/sync-friends"), [state](const AppCall &) -> JsonValue {
        JsonArray friends;
        for (const SocialFriend &f : state->social.friends)
            friends.append(J::object({{"friendId", f.userId},
                                      {"remark", f.remark},
                                      {"nickname", CommunityLookup::nickname(*state, f.userId)},
                                      {"avatar", CommunityLookup::avatar(*state, f.userId)}}));
        return friends;
    });
    routes.post(QStringLiteral("friend/friend-request-count"), [state](const AppCall &) -> JsonValue {
        // The cast turns count_if's result, whose type depends on the platform, into the fixed
        // 64-bit integer the answer uses.
        return qint64(std::count_if(
            state->social.friendRequests.begin(), state->social.friendRequests.end(), [](const SocialFriendRequest &r) {
                return r.targetUserId == DemoAccount::userId() && r.status == SocialFriendRequest::pending;
            }));
    });
    routes.post(QStringLiteral("friend/friend-request-list"), [state](const AppCall &call) -> JsonValue {
        const AppPage page = AppPage::read(call);
        // Sorting works on a copy, so the stored order stays as it is.
        QList<SocialFriendRequest> requests = state->social.friendRequests;
        // Times of 100, 300 and 200 come out as 300, 200, 100; requests with equal times keep
        // their stored order, so pages do not shuffle between calls.
        std::stable_sort(
            requests.begin(), requests.end(),
            [](const SocialFriendRequest &a, const SocialFriendRequest &b) { return a.createdAt > b.createdAt; });
        JsonArray items;
        for (const SocialFriendRequest &request : requests)
            items.append(requestItem(*state, request));
        return page.of(items);
    });
    routes.post(QStringLiteral("friend/agree-friend-request"),
                [state](const AppCall &call) { return answerRequest(call, *state, true); });
    routes.post(QStringLiteral("friend/reject-friend-request"),
                [state](const AppCall &call) { return answerRequest(call, *state, false); });
    routes.post(QStringLiteral("friend/apply-friend"),
                [state](const AppCall &call) { return applyFriend(call, *state); });
    routes.post(QStringLiteral("friend/search-by-email"), [state](const AppCall &call) -> JsonValue {
        // The e-mail is required, but one that matches nobody is a normal result with null data.
        const SocialUser *user = state->social.userByEmail(call.body().requiredText(u"email"));
        return user ? JsonValue(searchResult(*state, *user)) : JsonValue();
    });
    routes.post(QStringLiteral("friend/query-user-info"), [state](const AppCall &call) -> JsonValue {
        // A missing "userNumber" is treated like one without a match and gives null, unlike the
        // required e-mail above.
        const std::optional<QString> number = call.body().text(u"userNumber");
        const SocialUser *user = number ? state->social.userByNumber(*number) : nullptr;
        return user ? JsonValue(relInfo(*state, *user)) : JsonValue();
    });
    routes.post(QStringLiteral("friend/user-info"), [state](const AppCall &call) -> JsonValue {
        // Here an unknown id is refused with "not found", in contrast to the two searches.
        return relInfo(*state, CommunityLookup::user(*state, call.body().requiredText(u"id")));
    });
    routes.post(QStringLiteral("friend/modify-friend-nickname"), [state](const AppCall &call) -> JsonValue {
        const RequestFields body = call.body();
        // The remark is the demo user's private name for the friend; the user's real nickname is
        // untouched. Surrounding spaces are cut, and a missing or blank remark clears it.
        friendOf(*state, body.requiredText(u"userId")).remark = body.text(u"remark").value_or(QString()).trimmed();
        return true;
    });
    routes.post(QStringLiteral("friend/delete-friend"), [state](const AppCall &call) -> JsonValue {
        // The id is copied out of the entry first, because removeIf shifts and destroys entries
        // while the predicate still compares against it.
        const QString userId = friendOf(*state, call.body().requiredText(u"id")).userId;
        // Follows and old requests are kept, and the former friend also stays in shared groups.
        state->social.friends.removeIf([&](const SocialFriend &f) { return f.userId == userId; });
        return true;
    });
    routes.post(QStringLiteral("friend/follow-user"),
                [state](const AppCall &call) { return setFollowing(call, *state, true); });
    routes.post(QStringLiteral("friend/unfollow-user"),
                [state](const AppCall &call) { return setFollowing(call, *state, false); });
    routes.post(QStringLiteral("friend/fans-list"), [state](const AppCall &call) -> JsonValue {
        const AppPage page = AppPage::read(call);
        const QString userId = pageUser(page, *state);
        JsonArray items;
        for (const SocialFollow &follow : state->social.follows) {
            // The fans are the followers in pairs whose followee is this user; names are empty for
            // followers who are not known.
            if (follow.followeeId == userId)
                items.append(J::object({{"userId", follow.followerId},
                                        {"name", CommunityLookup::nickname(*state, follow.followerId)},
                                        {"avatar", CommunityLookup::avatar(*state, follow.followerId)}}));
        }
        return page.of(items);
    });
    // Lists the articles in their stored order, without sorting.
    routes.post(QStringLiteral("friend/user-article-list"), [state](const AppCall &call) -> JsonValue {
        const AppPage page = AppPage::read(call);
        const QString userId = pageUser(page, *state);
        JsonArray items;
        for (const ContentArticle &article : state->content.articles) {
            if (article.userId == userId)
                items.append(ArticleJson::listItem(*state, article));
        }
        return page.of(items);
    });
}

} // namespace tavrin
