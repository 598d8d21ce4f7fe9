#include "app/dataSdk/models/search/search_news_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kSearchNewsVOFields{
    field(u"id", &SearchNewsVO::id),
    field(u"path", &SearchNewsVO::path),
    field(u"time", &SearchNewsVO::time),
    field(u"tickers", &SearchNewsVO::tickers),
    field(u"keywords", &SearchNewsVO::keywords),
    field(u"title", &SearchNewsVO::title),
    field(u"description", &SearchNewsVO::description),
    field(u"createBy", &SearchNewsVO::createBy),
    field(u"coverImg", &SearchNewsVO::coverImg),
    field(u"likeCount", &SearchNewsVO::likeCount),
    field(u"createAvatar", &SearchNewsVO::createAvatar),
};

} // namespace

SearchNewsVO SearchNewsVO::fromJson(const JsonObject &json)
{
    return readFields<SearchNewsVO>(kSearchNewsVOFields, json);
}

JsonObject SearchNewsVO::toJson() const
{
    return writeFields(kSearchNewsVOFields, *this);
}

} // namespace tavrin
