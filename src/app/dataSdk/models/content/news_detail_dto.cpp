#include "app/dataSdk/models/content/news_detail_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kNewsDetailDTOFields{
    field(u"id", &NewsDetailDTO::id),
    field(u"path", &NewsDetailDTO::path),
    field(u"time", &NewsDetailDTO::time),
    field(u"type", &NewsDetailDTO::type),
    field(u"title", &NewsDetailDTO::title),
    field(u"description", &NewsDetailDTO::description),
    field(u"createBy", &NewsDetailDTO::createBy),
    field(u"coverImg", &NewsDetailDTO::coverImg),
    field(u"likeCount", &NewsDetailDTO::likeCount),
    field(u"createAvatar", &NewsDetailDTO::createAvatar),
    field(u"content", &NewsDetailDTO::content),
};

} // namespace

NewsDetailDTO NewsDetailDTO::fromJson(const JsonObject &json)
{
    return readFields<NewsDetailDTO>(kNewsDetailDTOFields, json);
}

JsonObject NewsDetailDTO::toJson() const
{
    return writeFields(kNewsDetailDTOFields, *this);
}

} // namespace tavrin
