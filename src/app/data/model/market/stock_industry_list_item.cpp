#include "app/data/model/market/stock_industry_list_item.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject StockIndustryListItem::toJson() const
{
    ModelWriter w;
    w.text(u"parentId", parentId)
        .text(u"id", id)
        .text(u"name", name)
        .text(u"icon", icon)
        .integer(u"sort", sort)
        .decimal(u"pec", pec);
    return w.object();
}

} // namespace tavrin
