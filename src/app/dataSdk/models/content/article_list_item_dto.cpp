#include "app/dataSdk/models/content/article_list_item_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

ArticleListItemDTO ArticleListItemDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return ArticleListItemDTO{
        .id = r.text(u"id"),
        .userId = r.text(u"userId"),
        .nickname = r.text(u"nickname"),
        .avatar = r.text(u"avatar"),
        .title = r.text(u"title"),
        .titleIcon = r.text(u"titleIcon"),
        .context = r.text(u"context"),
        .resourceType = r.integer(u"resourceType"),
        .reviewerCount = r.integer(u"reviewerCount"),
        .commentCount = r.integer(u"commentCount"),
        .likeCount = r.integer(u"likeCount"),
        .liked = r.boolean(u"liked"),
        .favorite = r.boolean(u"favorite"),
        .gmtCreate = r.time(u"gmtCreate"),
        .resourceList = r.textList(u"resourceList"),
    };
}

JsonObject ArticleListItemDTO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"userId", userId)
        .text(u"nickname", nickname)
        .text(u"avatar", avatar)
        .text(u"title", title)
        .text(u"titleIcon", titleIcon)
        .text(u"context", context)
        .integer(u"resourceType", resourceType)
        .integer(u"reviewerCount", reviewerCount)
        .integer(u"commentCount", commentCount)
        .integer(u"likeCount", likeCount)
        .boolean(u"liked", liked)
        .boolean(u"favorite", favorite)
        .time(u"gmtCreate", gmtCreate)
        .textList(u"resourceList", resourceList);
    return w.object();
}

} // namespace tavrin
