#include "app/dataSdk/ws/models/order_commission_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

OrderCommissionDTO OrderCommissionDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    OrderCommissionDTO dto;
    dto.userId = r.text(u"userId");
    dto.name = r.text(u"name");
    dto.avatar = r.text(u"avatar");
    dto.amount = r.decimal(u"amount");
    dto.type = r.integer(u"type");
    return dto;
}

JsonObject OrderCommissionDTO::toJson() const
{
    ModelWriter w;
    w.text(u"userId", userId)
        .text(u"name", name)
        .text(u"avatar", avatar)
        .decimal(u"amount", amount)
        .integer(u"type", type);
    return w.object();
}

} // namespace tavrin
