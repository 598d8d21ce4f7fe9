/*
 * Writes a quote list row as JSON from a field table.
 */
#include "app/data/model/market/market_list_item.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// The trends and the price precision have no entry, so a quote that changes just a trend leaves
// the written row as it was.
constexpr FieldTable kMarketListItemFields{
    field(u"logo", &MarketListItem::logo),
    field(u"ticker", &MarketListItem::ticker),
    field(u"name", &MarketListItem::name),
    field(u"percent", &MarketListItem::percent),
    field(u"change", &MarketListItem::change),
    field(u"ask", &MarketListItem::ask),
    field(u"bid", &MarketListItem::bid),
};

} // namespace

JsonObject MarketListItem::toJson() const { return writeFields(kMarketListItemFields, *this); }

} // namespace tavrin
