#include "app/dataSdk/models/order/order_limit_cancel_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject OrderLimitCancelDTO::toJson() const
{
    ModelWriter w;
    w.text(u"userId", userId)
        .text(u"orderId", orderId);
    return w.object();
}

} // namespace tavrin
