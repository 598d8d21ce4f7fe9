#include "app/dataSdk/models/market/merchant_simple_detail_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

MerchantSimpleDetailDTO MerchantSimpleDetailDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return MerchantSimpleDetailDTO{
        .id = r.text(u"id"),
        .userNumber = r.text(u"userNumber"),
        .type = r.integer(u"type"),
        .shortName = r.text(u"shortName"),
        .logo = r.text(u"logo"),
        .webSide = r.text(u"webSide"),
    };
}

JsonObject MerchantSimpleDetailDTO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"userNumber", userNumber)
        .integer(u"type", type)
        .text(u"shortName", shortName)
        .text(u"logo", logo)
        .text(u"webSide", webSide);
    return w.object();
}

} // namespace tavrin
