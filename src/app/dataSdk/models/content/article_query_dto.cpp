#include "app/dataSdk/models/content/article_query_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kArticleQueryDTOFields{
    field(u"keyword", &ArticleQueryDTO::keyword),
    field(u"status", &ArticleQueryDTO::status),
};

} // namespace

JsonObject ArticleQueryDTO::toJson() const
{
    return writeFields(kArticleQueryDTOFields, *this);
}

} // namespace tavrin
