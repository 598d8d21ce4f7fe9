#include "app/data/model/market/stock_item.h"

#include "app/utils/model/model_reader.h"

namespace tavrin {

StockItem StockItem::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return StockItem{{
        .logo = r.text(u"logo").required(),
        .ticker = r.text(u"ticker").required(),
        .name = r.text(u"name").required(),
        .tcp = r.decimal(u"tcp").stringOnly().required(),
        .tc = r.decimal(u"tc").stringOnly().required(),
        .price = r.decimal(u"price").stringOnly().required(),
    }};
}

} // namespace tavrin
