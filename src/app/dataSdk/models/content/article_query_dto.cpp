#include "app/dataSdk/models/content/article_query_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject ArticleQueryDTO::toJson() const
{
    ModelWriter w;
    w.any(u"keyword", keyword)
        .any(u"status", status);
    return w.object();
}

} // namespace tavrin
