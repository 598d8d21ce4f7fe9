#include "app/dataSdk/models/wallet/user_trans_order_query_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject UserTransOrderQueryDTO::toJson() const
{
    ModelWriter w;
    w.integer(u"coinType", coinType)
        .any(u"status", status)
        .boolean(u"inPending", inPending)
        .integer(u"type", type)
        .any(u"startTime", startTime)
        .any(u"endTime", endTime);
    return w.object();
}

} // namespace tavrin
