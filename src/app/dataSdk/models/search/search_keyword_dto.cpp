#include "app/dataSdk/models/search/search_keyword_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kSearchKeywordDTOFields = std::tuple{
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
