#include "app/dataSdk/ws/models/order_close_success_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kOrderCloseSuccessDTOFields{
    field(u"orderId", &OrderCloseSuccessDTO::orderId),
};

} // namespace

OrderCloseSuccessDTO OrderCloseSuccessDTO::fromJson(const JsonObject &json)
{
    return readFields<OrderCloseSuccessDTO>(kOrderCloseSuccessDTOFields, json);
}

JsonObject OrderCloseSuccessDTO::toJson() const
{
    return writeFields(kOrderCloseSuccessDTOFields, *this);
}

} // namespace tavrin
