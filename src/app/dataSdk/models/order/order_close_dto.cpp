#include "app/dataSdk/models/order/order_close_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject OrderCloseDTO::toJson() const
{
    ModelWriter w;
    w.text(u"userId", userId)
        .text(u"orderId", orderId)
        .decimal(u"qty", qty);
    return w.object();
}

} // namespace tavrin
