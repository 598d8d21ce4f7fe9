/*
 * Writes the market choice of a list query; the favourite query inherits this writer and so sends
 * the same key.
 */
#include "app/dataSdk/models/market/ticker_list_query_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kTickerListQueryDTOFields{
    field(u"marketType", &TickerListQueryDTO::marketType),
};

} // namespace

JsonObject TickerListQueryDTO::toJson() const
{
    return writeFields(kTickerListQueryDTOFields, *this);
}

} // namespace tavrin
