#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

struct CommunityState;
struct ContentArticle;
struct ContentComment;

// The answer forms of posts and comments, shared by the feed, the comment
// pages and a user's post list.
struct ArticleJson {
    static JsonObject listItem(const CommunityState &state, const ContentArticle &article);
    // A top-level comment with its replies.
    static JsonObject comment(const CommunityState &state, const ContentComment &comment);
    static JsonObject reply(const CommunityState &state, const ContentComment &reply);
};

} // namespace tavrin
