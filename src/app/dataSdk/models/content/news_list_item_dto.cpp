#include "app/dataSdk/models/content/news_list_item_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kNewsListItemDTOFields{
    field(u"id", &NewsListItemDTO::id),
    field(u"time", &NewsListItemDTO::time),
    field(u"title", &NewsListItemDTO::title),
    field(u"description", &NewsListItemDTO::description),
    field(u"createBy", &NewsListItemDTO::createBy),
    field(u"coverImg", &NewsListItemDTO::coverImg),
    field(u"likeCount", &NewsListItemDTO::likeCount),
    field(u"createAvatar", &NewsListItemDTO::createAvatar),
};

} // namespace

NewsListItemDTO NewsListItemDTO::fromJson(const JsonObject &json)
{
    return readFields<NewsListItemDTO>(kNewsListItemDTOFields, json);
}

JsonObject NewsListItemDTO::toJson() const
{
    return writeFields(kNewsListItemDTOFields, *this);
}

} // namespace tavrin
