#include "app/dataSdk/models/wallet/user_trans_order_list_item_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

UserTransOrderListItemDTO UserTransOrderListItemDTO::fromJson(const JsonObject &json, const NowSource &now)
{
    ModelReader r(json, now);
    return UserTransOrderListItemDTO{
        .id = r.text(u"id"),
        .coinType = r.integer(u"coinType"),
        .type = r.integer(u"type"),
        .status = r.integer(u"status"),
        .amount = r.decimal(u"amount"),
        .gmtCreate = r.time(u"gmtCreate"),
    };
}

JsonObject UserTransOrderListItemDTO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .integer(u"coinType", coinType)
        .integer(u"type", type)
        .integer(u"status", status)
        .decimal(u"amount", amount)
        .time(u"gmtCreate", gmtCreate);
    return w.object();
}

} // namespace tavrin
