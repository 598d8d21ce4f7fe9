#include "app/dataSdk/models/kline/kline_response_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kKlineResponseDTOFields{
    field(u"ticker", &KlineResponseDTO::ticker),
    field(u"high", &KlineResponseDTO::high),
    field(u"low", &KlineResponseDTO::low),
    field(u"open", &KlineResponseDTO::open),
    field(u"close", &KlineResponseDTO::close),
    field(u"volume", &KlineResponseDTO::volume),
    field(u"quoteVolume", &KlineResponseDTO::quoteVolume),
    field(u"quote", &KlineResponseDTO::quote),
    instantField(u"time", &KlineResponseDTO::openTimeMs),
};

} // namespace

KlineResponseDTO KlineResponseDTO::fromJson(const JsonObject &json, const NowSource &now)
{
    return readFields<KlineResponseDTO>(kKlineResponseDTOFields, json, now);
}

JsonObject KlineResponseDTO::toJson() const
{
    return writeFields(kKlineResponseDTOFields, *this);
}

} // namespace tavrin
