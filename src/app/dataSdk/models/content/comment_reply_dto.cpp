#include "app/dataSdk/models/content/comment_reply_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kCommentReplyDTOFields{
    field(u"id", &CommentReplyDTO::id),
    field(u"parentId", &CommentReplyDTO::parentId),
    field(u"rootId", &CommentReplyDTO::rootId),
    field(u"commenterId", &CommentReplyDTO::commenterId),
    field(u"nickname", &CommentReplyDTO::nickname),
    field(u"avatar", &CommentReplyDTO::avatar),
    field(u"replyToUserId", &CommentReplyDTO::replyToUserId),
    field(u"replyToUserNickname", &CommentReplyDTO::replyToUserNickname),
    field(u"context", &CommentReplyDTO::context),
    field(u"likeCount", &CommentReplyDTO::likeCount),
    field(u"liked", &CommentReplyDTO::liked),
    field(u"gmtCreate", &CommentReplyDTO::gmtCreate),
};

} // namespace

CommentReplyDTO CommentReplyDTO::fromJson(const JsonObject &json)
{
    return readFields<CommentReplyDTO>(kCommentReplyDTOFields, json);
}

JsonObject CommentReplyDTO::toJson() const
{
    return writeFields(kCommentReplyDTOFields, *this);
}

} // namespace tavrin
