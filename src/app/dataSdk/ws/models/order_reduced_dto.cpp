#include "app/dataSdk/ws/models/order_reduced_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

OrderReducedDTO OrderReducedDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    OrderReducedDTO dto;
    dto.orderId = r.text(u"orderId");
    dto.qty = r.decimal(u"qty");
    return dto;
}

JsonObject OrderReducedDTO::toJson() const
{
    ModelWriter w;
    w.text(u"orderId", orderId).decimal(u"qty", qty);
    return w.object();
}

} // namespace tavrin
