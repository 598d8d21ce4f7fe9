#pragma once

#include "app/utils/ids/comment_id.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// One reply to a comment.
struct CommentReplyDTO {
    std::optional<CommentId> id{};
    // the comment replied to
    std::optional<CommentId> parentId{};
    // the top-level comment of the thread
    std::optional<CommentId> rootId{};
    std::optional<UserId> commenterId{};
    std::optional<QString> nickname{};
    std::optional<QString> avatar{};
    std::optional<UserId> replyToUserId{};
    std::optional<QString> replyToUserNickname{};
    // the reply's text
    std::optional<QString> context{};
    std::optional<qint64> likeCount{};
    std::optional<bool> liked{};
    std::optional<QDateTime> gmtCreate{};

    static CommentReplyDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
