#include "app/dataSdk/models/order/order_query_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject OrderQueryDTO::toJson() const
{
    ModelWriter w;
    w.integer(u"walletType", walletType)
        .integer(u"marketType", marketType)
        .integer(u"orderType", orderType)
        .integer(u"coinType", coinType)
        .integer(u"orderSide", orderSide)
        .time(u"startTime", startTime)
        .time(u"endTime", endTime);
    return w.object();
}

} // namespace tavrin
