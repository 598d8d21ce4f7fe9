#include "app/dataSdk/models/content/comment_submit_request_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kCommentSubmitRequestDTOFields{
    field(u"articleId", &CommentSubmitRequestDTO::articleId),
    field(u"commenterId", &CommentSubmitRequestDTO::commenterId),
    field(u"context", &CommentSubmitRequestDTO::context),
    field(u"parentCommentId", &CommentSubmitRequestDTO::parentCommentId),
    field(u"replyToUserId", &CommentSubmitRequestDTO::replyToUserId),
};

} // namespace

JsonObject CommentSubmitRequestDTO::toJson() const
{
    return writeFields(kCommentSubmitRequestDTOFields, *this);
}

} // namespace tavrin
