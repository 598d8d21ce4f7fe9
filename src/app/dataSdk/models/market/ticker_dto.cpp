/*
 * Writes the ticker and market that name an instrument; there is no reader, as the type is only
 * sent.
 */
#include "app/dataSdk/models/market/ticker_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kTickerDTOFields{
    field(u"ticker", &TickerDTO::ticker),
    field(u"market", &TickerDTO::market),
};

} // namespace

JsonObject TickerDTO::toJson() const
{
    return writeFields(kTickerDTOFields, *this);
}

} // namespace tavrin
