/*
 * Writes an industry of the stock workspace as JSON from a field table.
 */
#include "app/data/model/market/stock_industry_list_item.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// parentId is listed although it stays empty, so the key has its place in the output with an empty
// text.
constexpr FieldTable kStockIndustryListItemFields{
    field(u"parentId", &StockIndustryListItem::parentId),
    field(u"id", &StockIndustryListItem::id),
    field(u"name", &StockIndustryListItem::name),
    field(u"icon", &StockIndustryListItem::icon),
    field(u"sort", &StockIndustryListItem::sort),
    field(u"pec", &StockIndustryListItem::pec),
};

} // namespace

JsonObject StockIndustryListItem::toJson() const { return writeFields(kStockIndustryListItemFields, *this); }

} // namespace tavrin
