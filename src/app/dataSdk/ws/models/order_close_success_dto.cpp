#include "app/dataSdk/ws/models/order_close_success_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

OrderCloseSuccessDTO OrderCloseSuccessDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    OrderCloseSuccessDTO dto;
    dto.orderId = r.text(u"orderId");
    return dto;
}

JsonObject OrderCloseSuccessDTO::toJson() const
{
    ModelWriter w;
    w.text(u"orderId", orderId);
    return w.object();
}

} // namespace tavrin
