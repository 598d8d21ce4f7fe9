/*
 * Reads each quote frame into typed values and writes it back, both through one field table. A
 * frame must name its market and ticker; the other fields have a fallback when absent, with the
 * clock passed to fromJson standing in for a missing time.
 */
#include "app/data/model/market/market_quote_item.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// stringOnly() makes "ask": "1.5" readable and "ask": 1.5 a failure, while the volumes are not
// bound to strings. orInitial() leaves an absent volume at the struct's "0".
constexpr FieldTable kMarketQuoteItemFields{
    field(u"marketType", &MarketQuoteItem::marketType).required(),
    field(u"ticker", &MarketQuoteItem::ticker).required(),
    isoTimeField(u"time", &MarketQuoteItem::time).readBy(&readInstantOrNow),
    field(u"change", &MarketQuoteItem::change).stringOnly().orEmpty(),
    field(u"percent", &MarketQuoteItem::percent).stringOnly().orEmpty(),
    field(u"volume", &MarketQuoteItem::volume).orInitial(),
    field(u"number", &MarketQuoteItem::number).orDefault(0),
    field(u"high", &MarketQuoteItem::high).stringOnly().orEmpty(),
    field(u"low", &MarketQuoteItem::low).stringOnly().orEmpty(),
    field(u"ask", &MarketQuoteItem::ask).stringOnly().orEmpty(),
    field(u"bid", &MarketQuoteItem::bid).stringOnly().orEmpty(),
    field(u"close", &MarketQuoteItem::close).stringOnly().orEmpty(),
    field(u"open", &MarketQuoteItem::open).stringOnly().orEmpty(),
    field(u"quoteVolume", &MarketQuoteItem::quoteVolume).orInitial().notWritten(),
};

} // namespace

MarketQuoteItem MarketQuoteItem::fromJson(const JsonObject &json, const NowSource &now)
{
    return readFields<MarketQuoteItem>(kMarketQuoteItemFields, json, now);
}

JsonObject MarketQuoteItem::toJson() const { return writeFields(kMarketQuoteItemFields, *this); }

} // namespace tavrin
