#include "app/dataSdk/models/content/article_publish_request_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kArticlePublishRequestDTOFields{
    field(u"context", &ArticlePublishRequestDTO::context),
    field(u"resourceType", &ArticlePublishRequestDTO::resourceType),
    field(u"resource", &ArticlePublishRequestDTO::resource),
    field(u"reviewPermission", &ArticlePublishRequestDTO::reviewPermission),
};

} // namespace

JsonObject ArticlePublishRequestDTO::toJson() const
{
    return writeFields(kArticlePublishRequestDTOFields, *this);
}

} // namespace tavrin
