#include "app/dataSdk/models/search/search_ticker_vo.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

SearchTickerVO SearchTickerVO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return SearchTickerVO{
        .logo = r.text(u"logo"),
        .ticker = r.text(u"ticker"),
        .name = r.text(u"name"),
    };
}

JsonObject SearchTickerVO::toJson() const
{
    ModelWriter w;
    w.text(u"logo", logo)
        .text(u"ticker", ticker)
        .text(u"name", name);
    return w.object();
}

} // namespace tavrin
