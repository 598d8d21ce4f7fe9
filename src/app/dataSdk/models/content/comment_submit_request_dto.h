#pragma once

#include "app/utils/ids/article_id.h"
#include "app/utils/ids/comment_id.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// A new comment or reply. A comment on the post itself sends
// parentCommentId and replyToUserId as null.
struct CommentSubmitRequestDTO {
    // the post
    std::optional<ArticleId> articleId{};
    std::optional<UserId> commenterId{};
    // the text written
    std::optional<QString> context{};
    // the comment replied to, or null
    std::optional<CommentId> parentCommentId{};
    // the user replied to, or null
    std::optional<UserId> replyToUserId{};

    JsonObject toJson() const;
};

} // namespace tavrin
