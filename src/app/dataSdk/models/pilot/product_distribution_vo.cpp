#include "app/dataSdk/models/pilot/product_distribution_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kProductDistributionVOFields{
    field(u"marketDistribution", &ProductDistributionVO::marketDistribution),
    field(u"tickerDistribution", &ProductDistributionVO::tickerDistribution),
};

} // namespace

ProductDistributionVO ProductDistributionVO::fromJson(const JsonObject &json)
{
    return readFields<ProductDistributionVO>(kProductDistributionVOFields, json);
}

JsonObject ProductDistributionVO::toJson() const
{
    return writeFields(kProductDistributionVOFields, *this);
}

} // namespace tavrin
