#include "app/dataSdk/models/order/order_limit_cancel_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kOrderLimitCancelDTOFields{
    field(u"userId", &OrderLimitCancelDTO::userId),
    field(u"orderId", &OrderLimitCancelDTO::orderId),
};

} // namespace

JsonObject OrderLimitCancelDTO::toJson() const
{
    return writeFields(kOrderLimitCancelDTOFields, *this);
}

} // namespace tavrin
