#include "app/data/model/social/resource_list_response.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject ResourceListResponse::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .isoTime(u"gmtModified", gmtModified)
        .isoTime(u"gmtCreate", gmtCreate)
        .boolean(u"deleted", deleted)
        .text(u"quoteId", quoteId)
        .text(u"resourceUrl", resourceUrl)
        .text(u"resourceType", resourceType)
        .text(u"resourceName", resourceName)
        .text(u"resourceUrlThemp", resourceUrlThemp)
        .text(u"cover", cover)
        .integer(u"height", height)
        .integer(u"width", width);
    return w.object();
}

} // namespace tavrin
