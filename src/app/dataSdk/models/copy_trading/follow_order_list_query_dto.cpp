#include "app/dataSdk/models/copy_trading/follow_order_list_query_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject FollowOrderListQueryDTO::toJson() const
{
    ModelWriter w;
    w.integer(u"orderSide", orderSide)
        .integer(u"marketType", marketType)
        .integer(u"coinType", coinType)
        .any(u"userIds", userIds);
    return w.object();
}

} // namespace tavrin
