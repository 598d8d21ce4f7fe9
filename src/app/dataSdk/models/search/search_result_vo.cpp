#include "app/dataSdk/models/search/search_result_vo.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kSearchResultVOFields = std::tuple{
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
