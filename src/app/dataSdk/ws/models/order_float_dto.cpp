#include "app/dataSdk/ws/models/order_float_dto.h"

#include "app/dataSdk/models/money/coin_keys.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kOrderFloatDTOFields{
    field(u"orderId", &OrderFloatDTO::orderId),
    moneyField(u"floatProfit", &OrderFloatDTO::floatProfit, UnnamedCoin{}),
    field(u"marginRatio", &OrderFloatDTO::marginRatio),
    field(u"marginWarning", &OrderFloatDTO::marginWarning),
};

} // namespace

OrderFloatDTO OrderFloatDTO::fromJson(const JsonObject &json)
{
    return readFields<OrderFloatDTO>(kOrderFloatDTOFields, json);
}

JsonObject OrderFloatDTO::toJson() const
{
    return writeFields(kOrderFloatDTOFields, *this);
}

} // namespace tavrin
