#include "app/dataSdk/models/content/article_publish_request_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject ArticlePublishRequestDTO::toJson() const
{
    ModelWriter w;
    w.text(u"context", context)
        .integer(u"resourceType", resourceType)
        .textList(u"resource", resource)
        .integer(u"reviewPermission", reviewPermission);
    return w.object();
}

} // namespace tavrin
