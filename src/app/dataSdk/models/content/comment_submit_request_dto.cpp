#include "app/dataSdk/models/content/comment_submit_request_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject CommentSubmitRequestDTO::toJson() const
{
    ModelWriter w;
    w.text(u"articleId", articleId)
        .text(u"commenterId", commenterId)
        .text(u"context", context)
        .text(u"parentCommentId", parentCommentId)
        .text(u"replyToUserId", replyToUserId);
    return w.object();
}

} // namespace tavrin
