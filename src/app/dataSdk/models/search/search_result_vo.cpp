#include "app/dataSdk/models/search/search_result_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kSearchResultVOFields{
    field(u"tickerResult", &SearchResultVO::tickerResult),
    field(u"newsResult", &SearchResultVO::newsResult),
};

} // namespace

SearchResultVO SearchResultVO::fromJson(const JsonObject &json)
{
    return readFields<SearchResultVO>(kSearchResultVOFields, json);
}

JsonObject SearchResultVO::toJson() const
{
    return writeFields(kSearchResultVOFields, *this);
}

} // namespace tavrin
