#include "app/data/model/market/market_list_item.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject MarketListItem::toJson() const
{
    ModelWriter w;
    w.text(u"logo", logo)
        .text(u"ticker", ticker)
        .text(u"name", name)
        .decimal(u"percent", percent)
        .decimal(u"change", change)
        .decimal(u"ask", ask)
        .decimal(u"bid", bid);
    return w.object();
}

} // namespace tavrin
