#include "app/data/model/social/flash_list_response.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject FlashListResponse::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"authorId", authorId)
        .text(u"avatar", avatar)
        .text(u"nickName", nickName)
        .text(u"title", title)
        .text(u"titleIcon", titleIcon)
        .text(u"resourceType", resourceType)
        .text(u"text", text)
        .list(u"resourceList", resourceList)
        .integer(u"publicType", publicType)
        .integer(u"shareCount", shareCount)
        .integer(u"commentCount", commentCount)
        .boolean(u"isLike", isLike)
        .integer(u"likeCount", likeCount)
        .integer(u"readCount", readCount)
        .boolean(u"isSubscribe", isSubscribe)
        .isoTime(u"createTime", createTime);
    return w.object();
}

} // namespace tavrin
