#include "app/dataSdk/models/search/search_result_vo.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

SearchResultVO SearchResultVO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return SearchResultVO{
        .tickerResult = r.list<SearchTickerVO>(u"tickerResult"),
        .newsResult = r.list<SearchNewsVO>(u"newsResult"),
    };
}

JsonObject SearchResultVO::toJson() const
{
    ModelWriter w;
    w.list(u"tickerResult", tickerResult)
        .list(u"newsResult", newsResult);
    return w.object();
}

} // namespace tavrin
