#include "app/data/model/social/flash_list_response.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kFlashListResponseFields{
    field(u"id", &FlashListResponse::id),
    field(u"authorId", &FlashListResponse::authorId),
    field(u"avatar", &FlashListResponse::avatar),
    field(u"nickName", &FlashListResponse::nickName),
    field(u"title", &FlashListResponse::title),
    field(u"titleIcon", &FlashListResponse::titleIcon),
    field(u"resourceType", &FlashListResponse::resourceType),
    field(u"text", &FlashListResponse::text),
    field(u"resourceList", &FlashListResponse::resourceList),
    field(u"publicType", &FlashListResponse::publicType),
    field(u"shareCount", &FlashListResponse::shareCount),
    field(u"commentCount", &FlashListResponse::commentCount),
    field(u"isLike", &FlashListResponse::isLike),
    field(u"likeCount", &FlashListResponse::likeCount),
    field(u"readCount", &FlashListResponse::readCount),
    field(u"isSubscribe", &FlashListResponse::isSubscribe),
    isoTimeField(u"createTime", &FlashListResponse::createTime),
};

} // namespace

JsonObject FlashListResponse::toJson() const { return writeFields(kFlashListResponseFields, *this); }

} // namespace tavrin
