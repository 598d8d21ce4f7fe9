#include "app/data/model/market/market_quote_depth.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

MarketQuoteDepth MarketQuoteDepth::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return MarketQuoteDepth{
        .marketType = r.integer(u"marketType").required(),
        .ticker = r.text(u"ticker").required(),
        .asks = r.list<MarketQuoteDepthItem>(u"ask").required(),
        .bids = r.list<MarketQuoteDepthItem>(u"bid").required(),
        .time = r.text(u"time"),
    };
}

JsonObject MarketQuoteDepth::toJson() const
{
    ModelWriter w;
    w.integer(u"marketType", marketType)
        .text(u"ticker", ticker)
        .list(u"asks", asks)
        .list(u"bids", bids)
        .text(u"time", time);
    return w.object();
}

} // namespace tavrin
