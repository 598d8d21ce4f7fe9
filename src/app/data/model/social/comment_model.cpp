#include "app/data/model/social/comment_model.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject CommentModel::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"parentId", parentId)
        .text(u"operatorId", operatorId)
        .text(u"recipientId", recipientId)
        .text(u"recipientNickName", recipientNickName)
        .text(u"recipientAvatar", recipientAvatar)
        .text(u"articleId", articleId)
        .text(u"content", content)
        .text(u"nickName", nickName)
        .text(u"avatar", avatar)
        .isoTime(u"createDate", createDate)
        .integer(u"subCount", subCount)
        .integer(u"likeCount", likeCount)
        .boolean(u"isLike", isLike)
        .list(u"stairReply", stairReply);
    return w.object();
}

} // namespace tavrin
