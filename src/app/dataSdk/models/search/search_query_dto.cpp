#include "app/dataSdk/models/search/search_query_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kSearchQueryDTOFields{
    field(u"keyword", &SearchQueryDTO::keyword),
    field(u"page", &SearchQueryDTO::page),
};

} // namespace

JsonObject SearchQueryDTO::toJson() const
{
    return writeFields(kSearchQueryDTOFields, *this);
}

} // namespace tavrin
