#include "app/dataSdk/ws/models/order_commission_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kOrderCommissionDTOFields{
    field(u"userId", &OrderCommissionDTO::userId),
    field(u"name", &OrderCommissionDTO::name),
    field(u"avatar", &OrderCommissionDTO::avatar),
    field(u"amount", &OrderCommissionDTO::amount),
    field(u"type", &OrderCommissionDTO::type),
};

} // namespace

OrderCommissionDTO OrderCommissionDTO::fromJson(const JsonObject &json)
{
    return readFields<OrderCommissionDTO>(kOrderCommissionDTOFields, json);
}

JsonObject OrderCommissionDTO::toJson() const
{
    return writeFields(kOrderCommissionDTOFields, *this);
}

} // namespace tavrin
