#pragma once

#include "app/dataSdk/models/content/comment_reply_dto.h"
#include "app/utils/ids/article_id.h"
#include "app/utils/ids/comment_id.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// One comment on a post, with its first replies.
struct CommentDTO {
    std::optional<CommentId> id{};
    // the post
    std::optional<ArticleId> articleId{};
    std::optional<UserId> commenterId{};
    std::optional<QString> nickname{};
    std::optional<QString> avatar{};
    // the comment's text
    std::optional<QString> context{};
    std::optional<qint64> status{};
    std::optional<qint64> likeCount{};
    std::optional<bool> liked{};
    std::optional<qint64> replyCount{};
    std::optional<QList<CommentReplyDTO>> replies{};
    std::optional<QDateTime> gmtCreate{};

    static CommentDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
