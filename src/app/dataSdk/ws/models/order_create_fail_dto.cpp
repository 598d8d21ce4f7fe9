#include "app/dataSdk/ws/models/order_create_fail_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

OrderCreateFailDTO OrderCreateFailDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    OrderCreateFailDTO dto;
    dto.orderId = r.text(u"orderId");
    dto.reason = r.text(u"reason");
    dto.symbol = r.text(u"symbol");
    dto.errorCode = r.integer(u"errorCode");
    return dto;
}

JsonObject OrderCreateFailDTO::toJson() const
{
    ModelWriter w;
    w.text(u"orderId", orderId).text(u"reason", reason).text(u"symbol", symbol).integer(u"errorCode", errorCode);
    return w.object();
}

} // namespace tavrin
