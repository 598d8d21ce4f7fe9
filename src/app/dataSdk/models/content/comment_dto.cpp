#include "app/dataSdk/models/content/comment_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

CommentDTO CommentDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return CommentDTO{
        .id = r.text(u"id"),
        .articleId = r.text(u"articleId"),
        .commenterId = r.text(u"commenterId"),
        .nickname = r.text(u"nickname"),
        .avatar = r.text(u"avatar"),
        .context = r.text(u"context"),
        .status = r.integer(u"status"),
        .likeCount = r.integer(u"likeCount"),
        .liked = r.boolean(u"liked"),
        .replyCount = r.integer(u"replyCount"),
        .replies = r.list<CommentReplyDTO>(u"replies"),
        .gmtCreate = r.time(u"gmtCreate"),
    };
}

JsonObject CommentDTO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"articleId", articleId)
        .text(u"commenterId", commenterId)
        .text(u"nickname", nickname)
        .text(u"avatar", avatar)
        .text(u"context", context)
        .integer(u"status", status)
        .integer(u"likeCount", likeCount)
        .boolean(u"liked", liked)
        .integer(u"replyCount", replyCount)
        .list(u"replies", replies)
        .time(u"gmtCreate", gmtCreate);
    return w.object();
}

} // namespace tavrin
