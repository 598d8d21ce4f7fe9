#include "app/dataSdk/models/market/ticker_list_query_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kTickerListQueryDTOFields = std::tuple{
    field(u"marketType", &TickerListQueryDTO::marketType),
};

} // namespace

JsonObject TickerListQueryDTO::toJson() const
{
    return writeFields(kTickerListQueryDTOFields, *this);
}

} // namespace tavrin
