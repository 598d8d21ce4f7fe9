#include "app/dataSdk/models/content/comment_submit_request_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kCommentSubmitRequestDTOFields = std::tuple{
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
