#include "app/dataSdk/ws/models/order_create_fail_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kOrderCreateFailDTOFields{
    field(u"orderId", &OrderCreateFailDTO::orderId),
    field(u"reason", &OrderCreateFailDTO::reason),
    field(u"symbol", &OrderCreateFailDTO::symbol),
    field(u"errorCode", &OrderCreateFailDTO::errorCode),
};

} // namespace

OrderCreateFailDTO OrderCreateFailDTO::fromJson(const JsonObject &json)
{
    return readFields<OrderCreateFailDTO>(kOrderCreateFailDTOFields, json);
}

JsonObject OrderCreateFailDTO::toJson() const
{
    return writeFields(kOrderCreateFailDTOFields, *this);
}

} // namespace tavrin
