#include "app/data/model/market/market_quote_depth_item.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

MarketQuoteDepthItem MarketQuoteDepthItem::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return MarketQuoteDepthItem{
        .price = r.decimal(u"price").required(),
        .volume = r.text(u"volume"),
    };
}

JsonObject MarketQuoteDepthItem::toJson() const
{
    ModelWriter w;
    w.decimal(u"price", price).text(u"volume", volume);
    return w.object();
}

} // namespace tavrin
