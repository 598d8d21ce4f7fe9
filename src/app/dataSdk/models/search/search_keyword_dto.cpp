#include "app/dataSdk/models/search/search_keyword_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kSearchKeywordDTOFields{
    field(u"keyword", &SearchKeywordDTO::keyword),
    field(u"page", &SearchKeywordDTO::page),
    field(u"pageSize", &SearchKeywordDTO::pageSize),
};

} // namespace

JsonObject SearchKeywordDTO::toJson() const
{
    return writeFields(kSearchKeywordDTOFields, *this);
}

} // namespace tavrin
