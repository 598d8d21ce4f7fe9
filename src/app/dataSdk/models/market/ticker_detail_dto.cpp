#include "app/dataSdk/models/market/ticker_detail_dto.h"

#include "app/dataSdk/models/market/lenient_string.h"
#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

TickerDetailDTO TickerDetailDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return TickerDetailDTO{
        .name = r.text(u"name"),
        .fullName = r.text(u"fullName"),
        .ticker = r.text(u"ticker"),
        .symbol = r.text(u"symbol"),
        .quoteCurrency = lenientString(r, u"quoteCurrency"),
        .logo = r.text(u"logo"),
        .marketType = r.integer(u"marketType"),
        .percent = r.decimal(u"percent"),
        .change = r.decimal(u"change"),
        .ask = r.decimal(u"ask"),
        .bid = r.decimal(u"bid"),
        .high = r.decimal(u"high"),
        .open = r.decimal(u"open"),
        .close = r.decimal(u"close"),
        .low = r.decimal(u"low"),
        .volume = r.integer(u"volume"),
        .quoteVolume = r.decimal(u"quoteVolume"),
        .number = r.integer(u"number"),
        .hasFocus = r.boolean(u"hasFocus"),
        .pricePrecision = r.integer(u"pricePrecision"),
        .minPrice = r.decimal(u"minPrice"),
        .maxPrice = r.decimal(u"maxPrice"),
        .maxQty = r.decimal(u"maxQty"),
        .maxAmount = r.decimal(u"maxAmount"),
        .minAmount = r.decimal(u"minAmount"),
        .tickSize = r.decimal(u"tickSize"),
        .quantityPrecision = r.integer(u"quantityPrecision"),
        .canOrder = r.boolean(u"canOrder"),
        .buyRate = r.decimal(u"buyRate"),
        .sellRate = r.decimal(u"sellRate"),
        .openFee = r.decimal(u"openFee"),
        .closeFee = r.decimal(u"closeFee"),
    };
}

JsonObject TickerDetailDTO::toJson() const
{
    ModelWriter w;
    w.text(u"name", name)
        .text(u"fullName", fullName)
        .text(u"ticker", ticker)
        .text(u"symbol", symbol)
        .text(u"quoteCurrency", quoteCurrency)
        .text(u"logo", logo)
        .integer(u"marketType", marketType)
        .decimal(u"percent", percent)
        .decimal(u"change", change)
        .decimal(u"ask", ask)
        .decimal(u"bid", bid)
        .decimal(u"high", high)
        .decimal(u"open", open)
        .decimal(u"close", close)
        .decimal(u"low", low)
        .integer(u"volume", volume)
        .decimal(u"quoteVolume", quoteVolume)
        .integer(u"number", number)
        .boolean(u"hasFocus", hasFocus)
        .integer(u"pricePrecision", pricePrecision)
        .decimal(u"minPrice", minPrice)
        .decimal(u"maxPrice", maxPrice)
        .decimal(u"maxQty", maxQty)
        .decimal(u"maxAmount", maxAmount)
        .decimal(u"minAmount", minAmount)
        .decimal(u"tickSize", tickSize)
        .integer(u"quantityPrecision", quantityPrecision)
        .boolean(u"canOrder", canOrder)
        .decimal(u"buyRate", buyRate)
        .decimal(u"sellRate", sellRate)
        .decimal(u"openFee", openFee)
        .decimal(u"closeFee", closeFee);
    return w.object();
}

} // namespace tavrin
