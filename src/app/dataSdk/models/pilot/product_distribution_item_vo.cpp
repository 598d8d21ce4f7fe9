#include "app/dataSdk/models/pilot/product_distribution_item_vo.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

ProductDistributionItemVO ProductDistributionItemVO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return ProductDistributionItemVO{
        .name = r.text(u"name"),
        .logo = r.text(u"logo"),
        .value = r.decimal(u"value"),
    };
}

JsonObject ProductDistributionItemVO::toJson() const
{
    ModelWriter w;
    w.text(u"name", name)
        .text(u"logo", logo)
        .decimal(u"value", value);
    return w.object();
}

} // namespace tavrin
