#include "app/dataSdk/ws/models/order_float_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

OrderFloatDTO OrderFloatDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    OrderFloatDTO dto;
    dto.orderId = r.text(u"orderId");
    dto.floatProfit = r.decimal(u"floatProfit");
    dto.marginRatio = r.text(u"marginRatio");
    dto.marginWarning = r.boolean(u"marginWarning");
    return dto;
}

JsonObject OrderFloatDTO::toJson() const
{
    ModelWriter w;
    w.text(u"orderId", orderId)
        .decimal(u"floatProfit", floatProfit)
        .text(u"marginRatio", marginRatio)
        .boolean(u"marginWarning", marginWarning);
    return w.object();
}

} // namespace tavrin
