/*
 * Converts an instrument's full trading description to and from JSON. A single table pairs each
 * key with its member, and fromJson and toJson both walk it, so a key cannot differ between
 * reading and writing. All values are optional, which lets a record leave out prices, limits or
 * fees.
 */
#include "app/dataSdk/models/market/ticker_detail_dto.h"

#include "app/dataSdk/models/lenient/lenient_field.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// quoteCurrency alone uses lenientField, so a number or object under that key leaves it without a
// value; with plain field it would be held to its declared type like its neighbours. A new member
// needs a row here as well as its declaration, or it stays without a value after every read.
constexpr FieldTable kTickerDetailDTOFields{
    field(u"name", &TickerDetailDTO::name),
    field(u"fullName", &TickerDetailDTO::fullName),
    field(u"ticker", &TickerDetailDTO::ticker),
    field(u"symbol", &TickerDetailDTO::symbol),
    lenientField(u"quoteCurrency", &TickerDetailDTO::quoteCurrency),
    field(u"logo", &TickerDetailDTO::logo),
    field(u"marketType", &TickerDetailDTO::marketType),
    field(u"percent", &TickerDetailDTO::percent),
    field(u"change", &TickerDetailDTO::change),
    field(u"ask", &TickerDetailDTO::ask),
    field(u"bid", &TickerDetailDTO::bid),
    field(u"high", &TickerDetailDTO::high),
    field(u"open", &TickerDetailDTO::open),
    field(u"close", &TickerDetailDTO::close),
    field(u"low", &TickerDetailDTO::low),
    field(u"volume", &TickerDetailDTO::volume),
    field(u"quoteVolume", &TickerDetailDTO::quoteVolume),
    field(u"number", &TickerDetailDTO::number),
    field(u"hasFocus", &TickerDetailDTO::hasFocus),
    field(u"pricePrecision", &TickerDetailDTO::pricePrecision),
    field(u"minPrice", &TickerDetailDTO::minPrice),
    field(u"maxPrice", &TickerDetailDTO::maxPrice),
    field(u"maxQty", &TickerDetailDTO::maxQty),
    field(u"maxAmount", &TickerDetailDTO::maxAmount),
    field(u"minAmount", &TickerDetailDTO::minAmount),
    field(u"tickSize", &TickerDetailDTO::tickSize),
    field(u"quantityPrecision", &TickerDetailDTO::quantityPrecision),
    field(u"canOrder", &TickerDetailDTO::canOrder),
    field(u"buyRate", &TickerDetailDTO::buyRate),
    field(u"sellRate", &TickerDetailDTO::sellRate),
    field(u"openFee", &TickerDetailDTO::openFee),
    field(u"closeFee", &TickerDetailDTO::closeFee),
};

} // namespace

TickerDetailDTO TickerDetailDTO::fromJson(const JsonObject &json)
{
    return readFields<TickerDetailDTO>(kTickerDetailDTOFields, json);
}

JsonObject TickerDetailDTO::toJson() const
{
    return writeFields(kTickerDetailDTOFields, *this);
}

} // namespace tavrin
