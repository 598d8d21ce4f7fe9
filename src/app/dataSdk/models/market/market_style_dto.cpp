/*
 * Maps one market's display styles to and from JSON through one field table.
 */
#include "app/dataSdk/models/market/market_style_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// A member without a row here would be neither read nor written, with no compile error.
constexpr FieldTable kMarketStyleDTOFields{
    field(u"klineStyle", &MarketStyleDTO::klineStyle),
    field(u"listStyle", &MarketStyleDTO::listStyle),
    field(u"depthStyle", &MarketStyleDTO::depthStyle),
};

} // namespace

MarketStyleDTO MarketStyleDTO::fromJson(const JsonObject &json)
{
    return readFields<MarketStyleDTO>(kMarketStyleDTOFields, json);
}

JsonObject MarketStyleDTO::toJson() const
{
    return writeFields(kMarketStyleDTOFields, *this);
}

} // namespace tavrin
