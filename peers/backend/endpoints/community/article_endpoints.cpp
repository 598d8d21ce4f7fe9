/*
 * Serves the post feed, the comment threads and the like and favourite flags out of one shared
 * CommunityState. Handlers resolve an id through article() or comment(), which throw a refusal for
 * an unknown one, then change the found object in place or build an answer with ArticleJson.
 * Threads are two levels deep for display: rootId names the top-level comment and is empty on that
 * comment itself, while parentId names the comment answered. Listing, replying and deleting all
 * rest on this rule.
 */
#include "backend/endpoints/community/article_endpoints.h"

#include "backend/demo/demo_account.h"
#include "backend/endpoints/community/article_json.h"
#include "backend/endpoints/community/community_json.h"
#include "backend/endpoints/community/community_routes.h"
#include "backend/endpoints/community/community_state.h"
#include "backend/server/app_page.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_codes.h"

namespace tavrin {

namespace {

using J = CommunityJson;

// The reference points at the stored post, so a write through it changes the feed. Do not use it
// after the list of posts has been changed.
ContentArticle &article(CommunityState &state, const QString &id)
{
    ContentArticle *found = state.content.article(id);
    if (!found)
        throw AppRefusal{BackendCode::notFound, QStringLiteral("Post not found")};
    return *found;
}

// Like article(), this hands out the stored comment itself; appending to or removing from the
// comments can invalidate the reference.
ContentComment &comment(CommunityState &state, const QString &id)
{
    ContentComment *found = state.content.comment(id);
    if (!found)
        throw AppRefusal{BackendCode::notFound, QStringLiteral("Comment not found")};
    return *found;
}

// Sets a flag of the user's and moves its count with it, once per change.
void setFlag(bool &flag, qint64 &count, bool on)
{
    // The old flag must be compared before it is overwritten. With a count of 7 and the flag off,
    // two likes in a row give 8 and then still 8, and an unlike brings back 7.
    if (flag != on)
        count += on ? 1 : -1;
    flag = on;
}

// One entry that is not a string refuses the whole request, so a post is not stored with part of
// its attachments.
QStringList resources(const RequestFields &body)
{
    QStringList list;
    for (const JsonValue &value : body.object().value(u"resource").toArray()) {
        if (!value.isString())
            throw AppRefusal{BackendCode::badRequest, QStringLiteral("\"resource\" must be a list of addresses")};
        list.append(value.asString());
    }
    return list;
}

// Fills a local post first and stores it last, so a refusal on the way leaves the feed untouched.
JsonValue publish(const AppCall &call, CommunityState &state)
{
    const RequestFields body = call.body();
    ContentArticle post;
    post.userId = DemoAccount::userId();
    post.context = body.text(u"context").value_or(QString()).trimmed();
    post.resourceType = body.integer(u"resourceType");
    post.resources = resources(body);
    post.reviewPermission = body.integer(u"reviewPermission").value_or(0);
    post.createdAt = J::now();
    // The text is already trimmed here, so one made of spaces counts as missing and needs an
    // attachment beside it.
    if (post.context.isEmpty() && post.resources.isEmpty())
        throw AppRefusal{BackendCode::badRequest, QStringLiteral("A post needs a text or attachments")};
    post.id = state.content.newId();
    // The feed is answered in stored order, so putting the post in front is what makes it newest
    // first.
    state.content.articles.prepend(post);
    return true;
}

JsonValue submitComment(const AppCall &call, CommunityState &state)
{
    const RequestFields body = call.body();
    ContentComment added;
    // The lookup refuses an unknown post before anything is built; the id stored is the one of the
    // post found.
    added.articleId = article(state, body.requiredText(u"articleId")).id;
    added.commenterId = DemoAccount::userId();
    added.context = body.requiredText(u"context");
    // An empty parentCommentId counts as none and makes a top-level comment.
    if (const std::optional<QString> parentId = body.text(u"parentCommentId"); parentId && !parentId->isEmpty()) {
        // This reference into the comments is used only inside this block, before the append below
        // can move the list's elements.
        const ContentComment &parent = comment(state, *parentId);
        if (parent.articleId != added.articleId)
            throw AppRefusal{BackendCode::badRequest, QStringLiteral("The comment replied to is on another post")};
        added.parentId = parent.id;
        // A reply to a reply joins the same thread instead of opening a new level. If comment 10
        // is top-level and 11 answers it, 11 has parent 10 and root 10; a reply 12 to 11 gets
        // parent 11 but root 10 as well.
        added.rootId = parent.rootId.isEmpty() ? parent.id : parent.rootId;
        added.replyToUserId = body.text(u"replyToUserId").value_or(parent.commenterId);
    }
    added.id = state.content.newId();
    added.createdAt = J::now();
    state.content.comments.append(added);
    return added.id;
}

JsonValue deleteComment(const AppCall &call, CommunityState &state)
{
    const ContentComment &target = comment(state, call.body().requiredText(u"id"));
    if (target.commenterId != DemoAccount::userId())
        throw AppRefusal{BackendCode::notAllowed, QStringLiteral("You can delete only your own comments")};
    // Copied because target refers to an element of the very list that is being filtered. With
    // comments 10, 11 and 12 all in the thread of 10, deleting 10 removes the three, while
    // deleting 11 removes just that one, since no rootId names a reply.
    const QString id = target.id;
    // A top-level comment takes its thread with it.
    state.content.comments.removeIf([&](const ContentComment &c) { return c.id == id || c.rootId == id; });
    return true;
}

void installFlags(CommunityRoutes &routes, const std::shared_ptr<CommunityState> &state)
{
    struct Flag {
        const char *action;
        bool on;
        bool favourite;
    };
    // One row per route. The third column picks the flag, liked or favorite, and the second the
    // value it is set to.
    static const Flag flags[] = {{"like-article", true, false},
                                 {"unlike-article", false, false},
                                 {"favorite-article", true, true},
                                 {"unfavorite-article", false, true}};
    for (const Flag &flag : flags) {
        // The row is captured by value, so each handler keeps its own settings after the loop has
        // moved on.
        routes.post(QStringLiteral("article/") + QLatin1String(flag.action),
                    [state, flag](const AppCall &call) -> JsonValue {
                        ContentArticle &post = article(*state, call.body().requiredText(u"id"));
                        if (flag.favourite)
                            post.favorite = flag.on; // favourites carry no count
                        else
                            setFlag(post.liked, post.likeCount, flag.on);
                        return true;
                    });
    }
    for (const bool on : {true, false}) {
        routes.post(on ? QStringLiteral("article/like-article-comment")
                       : QStringLiteral("article/unlike-article-comment"),
                    [state, on](const AppCall &call) -> JsonValue {
                        ContentComment &target = comment(*state, call.body().requiredText(u"id"));
                        setFlag(target.liked, target.likeCount, on);
                        return true;
                    });
    }
}

} // namespace

void ArticleEndpoints::install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state)
{
    routes.post(QStringLiteral("article/article-list"), [state](const AppCall &call) -> JsonValue {
        const AppPage page = AppPage::read(call);
        const JsonValue keywordValue = page.queryFields().object().value(u"keyword");
        const QString keyword = keywordValue.toString().trimmed();
        JsonArray items;
        for (const ContentArticle &post : state->content.articles) {
            // Without a keyword every post passes; otherwise a match in either the text or the
            // title is enough, whatever its case.
            if (keyword.isEmpty() || post.context.contains(keyword, Qt::CaseInsensitive)
                || post.title.contains(keyword, Qt::CaseInsensitive))
                items.append(ArticleJson::listItem(*state, post));
        }
        return page.of(items);
    });
    routes.post(QStringLiteral("article/publish-article"),
                [state](const AppCall &call) { return publish(call, *state); });
    routes.post(QStringLiteral("article/del-article"), [state](const AppCall &call) -> JsonValue {
        const ContentArticle &post = article(*state, call.body().requiredText(u"id"));
        if (post.userId != DemoAccount::userId())
            throw AppRefusal{BackendCode::notAllowed, QStringLiteral("You can delete only your own posts")};
        // The id is copied since post refers into the list filtered two lines down. The comments
        // go too, so none is left pointing at a post that no longer exists.
        const QString id = post.id;
        state->content.comments.removeIf([&](const ContentComment &c) { return c.articleId == id; });
        state->content.articles.removeIf([&](const ContentArticle &a) { return a.id == id; });
        return true;
    });
    installFlags(routes, state);
    routes.post(QStringLiteral("article/get-comment-list"), [state](const AppCall &call) -> JsonValue {
        const AppPage page = AppPage::read(call);
        const QString articleId = article(*state, page.queryFields().requiredText(u"id")).id;
        JsonArray items;
        for (const ContentComment &c : state->content.comments) {
            // Replies are skipped here because ArticleJson::comment() nests them under their
            // top-level comment; listing them as well would show them twice.
            if (c.articleId == articleId && c.rootId.isEmpty())
                items.append(ArticleJson::comment(*state, c));
        }
        return page.of(items);
    });
    routes.post(QStringLiteral("article/get-comment-replies"), [state](const AppCall &call) -> JsonValue {
        const AppPage page = AppPage::read(call);
        const QString commentId = comment(*state, page.queryFields().requiredText(u"id")).id;
        JsonArray items;
        for (const ContentComment &c : state->content.comments) {
            // Works for the id of a top-level comment and of a reply. With 11 answering 10 and 12
            // answering 11, asking for 10 gives 11 and 12 through rootId, and asking for 11 gives
            // 12 through parentId.
            if (c.rootId == commentId || (!c.rootId.isEmpty() && c.parentId == commentId))
                items.append(ArticleJson::reply(*state, c));
        }
        return page.of(items);
    });
    routes.post(QStringLiteral("article/submit-article-comment"),
                [state](const AppCall &call) { return submitComment(call, *state); });
    routes.post(QStringLiteral("article/del-article-comment"),
                [state](const AppCall &call) { return deleteComment(call, *state); });
}

} // namespace tavrin
