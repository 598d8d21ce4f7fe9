#pragma once

#include "app/utils/ids/article_id.h"
#include "app/utils/ids/comment_id.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace tavrin {

// A comment or a reply on the older comment page, with the replies shown
// under a top-level comment.
struct CommentModel {
    CommentId id{};
    // empty for a top-level comment
    CommentId parentId{};
    // the writer's user id
    UserId operatorId{};
    // the user replied to; empty for a top-level comment
    UserId recipientId{};
    QString recipientNickName{};
    QString recipientAvatar{};
    // empty for a reply
    ArticleId articleId{};
    QString content{};
    // the writer's name
    QString nickName{};
    QString avatar{};
    QDateTime createDate{};
    // number of replies; 0 for a reply
    qint64 subCount = 0;
    qint64 likeCount = 0;
    bool isLike = false;
    // empty for a reply
    QList<CommentModel> stairReply{};

    JsonObject toJson() const;
};

} // namespace tavrin
