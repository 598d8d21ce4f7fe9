#include "app/data/model/market/forex_item.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject ForexItem::toJson() const
{
    ModelWriter w;
    w.text(u"icon", icon).text(u"ticker", ticker).text(u"name", name);
    return w.object();
}

} // namespace tavrin
