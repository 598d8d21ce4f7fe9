#include "app/dataSdk/models/market/ticker_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kTickerDTOFields = std::tuple{
    field(u"ticker", &TickerDTO::ticker),
    field(u"market", &TickerDTO::market),
};

} // namespace

JsonObject TickerDTO::toJson() const
{
    return writeFields(kTickerDTOFields, *this);
}

} // namespace tavrin
