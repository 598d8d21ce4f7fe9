#include "app/dataSdk/ws/models/order_focus_close_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

OrderFocusCloseDTO OrderFocusCloseDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    OrderFocusCloseDTO dto;
    dto.orderId = r.text(u"orderId");
    dto.reason = r.text(u"reason");
    dto.closePrice = r.text(u"closePrice");
    dto.loss = r.text(u"loss");
    return dto;
}

JsonObject OrderFocusCloseDTO::toJson() const
{
    ModelWriter w;
    w.text(u"orderId", orderId).text(u"reason", reason).text(u"closePrice", closePrice).text(u"loss", loss);
    return w.object();
}

} // namespace tavrin
