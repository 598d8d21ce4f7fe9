#include "app/dataSdk/ws/models/order_reduced_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kOrderReducedDTOFields{
    field(u"orderId", &OrderReducedDTO::orderId),
    field(u"qty", &OrderReducedDTO::qty),
};

} // namespace

OrderReducedDTO OrderReducedDTO::fromJson(const JsonObject &json)
{
    return readFields<OrderReducedDTO>(kOrderReducedDTOFields, json);
}

JsonObject OrderReducedDTO::toJson() const
{
    return writeFields(kOrderReducedDTOFields, *this);
}

} // namespace tavrin
