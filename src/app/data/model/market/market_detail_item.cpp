#include "app/data/model/market/market_detail_item.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject MarketDetailItem::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"name", name)
        .text(u"fullName", fullName)
        .text(u"ticker", ticker)
        .text(u"logo", logo)
        .decimal(u"percent", percent)
        .decimal(u"change", change)
        .decimal(u"ask", ask)
        .decimal(u"bid", bid)
        .decimal(u"high", high)
        .decimal(u"open", open)
        .decimal(u"close", close)
        .decimal(u"low", low)
        .text(u"volume", volume)
        .integer(u"number", number)
        .boolean(u"isFocus", isFocus);
    return w.object();
}

} // namespace tavrin
