#include "app/dataSdk/ws/models/order_focus_close_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kOrderFocusCloseDTOFields{
    field(u"orderId", &OrderFocusCloseDTO::orderId),
    field(u"reason", &OrderFocusCloseDTO::reason),
    field(u"closePrice", &OrderFocusCloseDTO::closePrice),
    field(u"loss", &OrderFocusCloseDTO::loss),
};

} // namespace

OrderFocusCloseDTO OrderFocusCloseDTO::fromJson(const JsonObject &json)
{
    return readFields<OrderFocusCloseDTO>(kOrderFocusCloseDTOFields, json);
}

JsonObject OrderFocusCloseDTO::toJson() const
{
    return writeFields(kOrderFocusCloseDTOFields, *this);
}

} // namespace tavrin
