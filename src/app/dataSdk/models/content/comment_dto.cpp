#include "app/dataSdk/models/content/comment_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kCommentDTOFields{
    field(u"id", &CommentDTO::id),
    field(u"articleId", &CommentDTO::articleId),
    field(u"commenterId", &CommentDTO::commenterId),
    field(u"nickname", &CommentDTO::nickname),
    field(u"avatar", &CommentDTO::avatar),
    field(u"context", &CommentDTO::context),
    field(u"status", &CommentDTO::status),
    field(u"likeCount", &CommentDTO::likeCount),
    field(u"liked", &CommentDTO::liked),
    field(u"replyCount", &CommentDTO::replyCount),
    field(u"replies", &CommentDTO::replies),
    field(u"gmtCreate", &CommentDTO::gmtCreate),
};

} // namespace

CommentDTO CommentDTO::fromJson(const JsonObject &json)
{
    return readFields<CommentDTO>(kCommentDTOFields, json);
}

JsonObject CommentDTO::toJson() const
{
    return writeFields(kCommentDTOFields, *this);
}

} // namespace tavrin
