#include "app/dataSdk/models/kline/kline_request_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kKlineRequestDTOFields{
    field(u"market", &KlineRequestDTO::market),
    field(u"ticker", &KlineRequestDTO::ticker),
    field(u"interval", &KlineRequestDTO::interval),
    field(u"startTime", &KlineRequestDTO::startTime),
    field(u"limit", &KlineRequestDTO::limit),
};

} // namespace

JsonObject KlineRequestDTO::toJson() const
{
    return writeFields(kKlineRequestDTOFields, *this);
}

} // namespace tavrin
