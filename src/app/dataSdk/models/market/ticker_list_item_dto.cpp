#include "app/dataSdk/models/market/ticker_list_item_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

TickerListItemDTO TickerListItemDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return TickerListItemDTO{
        .market = r.integer(u"market"),
        .logo = r.text(u"logo"),
        .ticker = r.text(u"ticker"),
        .symbol = r.text(u"symbol"),
        .name = r.text(u"name"),
        .percent = r.decimal(u"percent"),
        .change = r.decimal(u"change"),
        .ask = r.decimal(u"ask"),
        .bid = r.decimal(u"bid"),
        .pricePrecision = r.integer(u"pricePrecision"),
        .canOrder = r.boolean(u"canOrder"),
    };
}

JsonObject TickerListItemDTO::toJson() const
{
    ModelWriter w;
    w.integer(u"market", market)
        .text(u"logo", logo)
        .text(u"ticker", ticker)
        .text(u"symbol", symbol)
        .text(u"name", name)
        .decimal(u"percent", percent)
        .decimal(u"change", change)
        .decimal(u"ask", ask)
        .decimal(u"bid", bid)
        .integer(u"pricePrecision", pricePrecision)
        .boolean(u"canOrder", canOrder);
    return w.object();
}

} // namespace tavrin
