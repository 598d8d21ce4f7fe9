#include "app/dataSdk/models/content/article_list_item_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kArticleListItemDTOFields{
    field(u"id", &ArticleListItemDTO::id),
    field(u"userId", &ArticleListItemDTO::userId),
    field(u"nickname", &ArticleListItemDTO::nickname),
    field(u"avatar", &ArticleListItemDTO::avatar),
    field(u"title", &ArticleListItemDTO::title),
    field(u"titleIcon", &ArticleListItemDTO::titleIcon),
    field(u"context", &ArticleListItemDTO::context),
    field(u"resourceType", &ArticleListItemDTO::resourceType),
    field(u"reviewerCount", &ArticleListItemDTO::reviewerCount),
    field(u"commentCount", &ArticleListItemDTO::commentCount),
    field(u"likeCount", &ArticleListItemDTO::likeCount),
    field(u"liked", &ArticleListItemDTO::liked),
    field(u"favorite", &ArticleListItemDTO::favorite),
    field(u"gmtCreate", &ArticleListItemDTO::gmtCreate),
    field(u"resourceList", &ArticleListItemDTO::resourceList),
};

} // namespace

ArticleListItemDTO ArticleListItemDTO::fromJson(const JsonObject &json)
{
    return readFields<ArticleListItemDTO>(kArticleListItemDTOFields, json);
}

JsonObject ArticleListItemDTO::toJson() const
{
    return writeFields(kArticleListItemDTOFields, *this);
}

} // namespace tavrin
