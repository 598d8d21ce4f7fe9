/*
 * Reads and writes one order book level through a shared field table.
 */
#include "app/data/model/market/market_quote_depth_item.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// priceText has no entry, so a level read by fromJson keeps it null and priceString() falls back
// to writing out the price.
constexpr FieldTable kMarketQuoteDepthItemFields{
    field(u"price", &MarketQuoteDepthItem::price).required(),
    field(u"volume", &MarketQuoteDepthItem::volume),
};

} // namespace

MarketQuoteDepthItem MarketQuoteDepthItem::fromJson(const JsonObject &json) { return readFields<MarketQuoteDepthItem>(kMarketQuoteDepthItemFields, json); }

JsonObject MarketQuoteDepthItem::toJson() const { return writeFields(kMarketQuoteDepthItemFields, *this); }

} // namespace tavrin
