#include "app/dataSdk/models/pilot/product_distribution_vo.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

ProductDistributionVO ProductDistributionVO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return ProductDistributionVO{
        .marketDistribution = r.list<ProductDistributionItemVO>(u"marketDistribution"),
        .tickerDistribution = r.list<ProductDistributionItemVO>(u"tickerDistribution"),
    };
}

JsonObject ProductDistributionVO::toJson() const
{
    ModelWriter w;
    w.list(u"marketDistribution", marketDistribution)
        .list(u"tickerDistribution", tickerDistribution);
    return w.object();
}

} // namespace tavrin
