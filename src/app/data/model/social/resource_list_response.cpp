#include "app/data/model/social/resource_list_response.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kResourceListResponseFields{
    field(u"id", &ResourceListResponse::id),
    isoTimeField(u"gmtModified", &ResourceListResponse::gmtModified),
    isoTimeField(u"gmtCreate", &ResourceListResponse::gmtCreate),
    field(u"deleted", &ResourceListResponse::deleted),
    field(u"quoteId", &ResourceListResponse::quoteId),
    field(u"resourceUrl", &ResourceListResponse::resourceUrl),
    field(u"resourceType", &ResourceListResponse::resourceType),
    field(u"resourceName", &ResourceListResponse::resourceName),
    field(u"resourceUrlThemp", &ResourceListResponse::resourceUrlThemp),
    field(u"cover", &ResourceListResponse::cover),
    field(u"height", &ResourceListResponse::height),
    field(u"width", &ResourceListResponse::width),
};

} // namespace

JsonObject ResourceListResponse::toJson() const { return writeFields(kResourceListResponseFields, *this); }

} // namespace tavrin
