#include "app/dataSdk/models/content/comment_reply_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

CommentReplyDTO CommentReplyDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return CommentReplyDTO{
        .id = r.text(u"id"),
        .parentId = r.text(u"parentId"),
        .rootId = r.text(u"rootId"),
        .commenterId = r.text(u"commenterId"),
        .nickname = r.text(u"nickname"),
        .avatar = r.text(u"avatar"),
        .replyToUserId = r.text(u"replyToUserId"),
        .replyToUserNickname = r.text(u"replyToUserNickname"),
        .context = r.text(u"context"),
        .likeCount = r.integer(u"likeCount"),
        .liked = r.boolean(u"liked"),
        .gmtCreate = r.time(u"gmtCreate"),
    };
}

JsonObject CommentReplyDTO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"parentId", parentId)
        .text(u"rootId", rootId)
        .text(u"commenterId", commenterId)
        .text(u"nickname", nickname)
        .text(u"avatar", avatar)
        .text(u"replyToUserId", replyToUserId)
        .text(u"replyToUserNickname", replyToUserNickname)
        .text(u"context", context)
        .integer(u"likeCount", likeCount)
        .boolean(u"liked", liked)
        .time(u"gmtCreate", gmtCreate);
    return w.object();
}

} // namespace tavrin
