#include "app/data/model/social/comment_model.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kCommentModelFields{
    field(u"id", &CommentModel::id),
    field(u"parentId", &CommentModel::parentId),
    field(u"operatorId", &CommentModel::operatorId),
    field(u"recipientId", &CommentModel::recipientId),
    field(u"recipientNickName", &CommentModel::recipientNickName),
    field(u"recipientAvatar", &CommentModel::recipientAvatar),
    field(u"articleId", &CommentModel::articleId),
    field(u"content", &CommentModel::content),
    field(u"nickName", &CommentModel::nickName),
    field(u"avatar", &CommentModel::avatar),
    isoTimeField(u"createDate", &CommentModel::createDate),
    field(u"subCount", &CommentModel::subCount),
    field(u"likeCount", &CommentModel::likeCount),
    field(u"isLike", &CommentModel::isLike),
    field(u"stairReply", &CommentModel::stairReply),
};

} // namespace

JsonObject CommentModel::toJson() const { return writeFields(kCommentModelFields, *this); }

} // namespace tavrin
