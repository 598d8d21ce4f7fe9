#include "app/dataSdk/models/search/search_ticker_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kSearchTickerVOFields{
    field(u"logo", &SearchTickerVO::logo),
    field(u"ticker", &SearchTickerVO::ticker),
    field(u"name", &SearchTickerVO::name),
};

} // namespace

SearchTickerVO SearchTickerVO::fromJson(const JsonObject &json)
{
    return readFields<SearchTickerVO>(kSearchTickerVOFields, json);
}

JsonObject SearchTickerVO::toJson() const
{
    return writeFields(kSearchTickerVOFields, *this);
}

} // namespace tavrin
