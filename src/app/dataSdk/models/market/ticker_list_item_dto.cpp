/*
 * Converts one quote-list row to and from JSON through a shared field table.
 */
#include "app/dataSdk/models/market/ticker_list_item_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// The market sits under the key "market" here, while the detail record uses "marketType"; the two
// tables are not interchangeable. A key renamed here changes both reading and writing.
constexpr FieldTable kTickerListItemDTOFields{
    field(u"market", &TickerListItemDTO::market),
    field(u"logo", &TickerListItemDTO::logo),
    field(u"ticker", &TickerListItemDTO::ticker),
    field(u"symbol", &TickerListItemDTO::symbol),
    field(u"name", &TickerListItemDTO::name),
    field(u"percent", &TickerListItemDTO::percent),
    field(u"change", &TickerListItemDTO::change),
    field(u"ask", &TickerListItemDTO::ask),
    field(u"bid", &TickerListItemDTO::bid),
    field(u"pricePrecision", &TickerListItemDTO::pricePrecision),
    field(u"canOrder", &TickerListItemDTO::canOrder),
};

} // namespace

TickerListItemDTO TickerListItemDTO::fromJson(const JsonObject &json)
{
    return readFields<TickerListItemDTO>(kTickerListItemDTOFields, json);
}

JsonObject TickerListItemDTO::toJson() const
{
    return writeFields(kTickerListItemDTOFields, *this);
}

} // namespace tavrin
