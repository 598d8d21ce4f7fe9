#include "app/data/model/market/spot_item.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject SpotItem::toJson() const
{
    ModelWriter w;
    w.text(u"icon", icon)
        .text(u"ticker", ticker)
        .text(u"name", name)
        .decimal(u"tcp", tcp)
        .decimal(u"tc", tc)
        .decimal(u"price", price);
    return w.object();
}

} // namespace tavrin
