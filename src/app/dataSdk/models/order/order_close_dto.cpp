#include "app/dataSdk/models/order/order_close_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kOrderCloseDTOFields{
    field(u"userId", &OrderCloseDTO::userId),
    field(u"orderId", &OrderCloseDTO::orderId),
    field(u"qty", &OrderCloseDTO::qty),
};

} // namespace

JsonObject OrderCloseDTO::toJson() const
{
    return writeFields(kOrderCloseDTOFields, *this);
}

} // namespace tavrin
