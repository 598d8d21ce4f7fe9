#include "app/data/model/market/favourite_ticker_item.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject FavouriteTickerItem::toJson() const
{
    ModelWriter w;
    w.text(u"logo", logo)
        .text(u"ticker", ticker)
        .text(u"name", name)
        .decimal(u"tcp", tcp)
        .decimal(u"tc", tc)
        .decimal(u"price", price);
    return w.object();
}

} // namespace tavrin
