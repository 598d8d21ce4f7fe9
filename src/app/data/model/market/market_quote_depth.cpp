/*
 * Reads an order book frame into its two sides and writes it back through one field table.
 */
#include "app/data/model/market/market_quote_depth.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// The sides are read as "ask" and "bid" but written as "asks" and "bids", so toJson's result lacks
// two keys that fromJson requires.
constexpr FieldTable kMarketQuoteDepthFields{
    field(u"marketType", &MarketQuoteDepth::marketType).required(),
    field(u"ticker", &MarketQuoteDepth::ticker).required(),
    field(u"ask", &MarketQuoteDepth::asks).required().writtenAs(u"asks"),
    field(u"bid", &MarketQuoteDepth::bids).required().writtenAs(u"bids"),
    field(u"time", &MarketQuoteDepth::time),
};

} // namespace

MarketQuoteDepth MarketQuoteDepth::fromJson(const JsonObject &json) { return readFields<MarketQuoteDepth>(kMarketQuoteDepthFields, json); }

JsonObject MarketQuoteDepth::toJson() const { return writeFields(kMarketQuoteDepthFields, *this); }

} // namespace tavrin
