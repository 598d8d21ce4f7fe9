#include "app/dataSdk/models/pilot/product_distribution_item_vo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kProductDistributionItemVOFields{
    field(u"name", &ProductDistributionItemVO::name),
    field(u"logo", &ProductDistributionItemVO::logo),
    field(u"value", &ProductDistributionItemVO::value),
};

} // namespace

ProductDistributionItemVO ProductDistributionItemVO::fromJson(const JsonObject &json)
{
    return readFields<ProductDistributionItemVO>(kProductDistributionItemVOFields, json);
}

JsonObject ProductDistributionItemVO::toJson() const
{
    return writeFields(kProductDistributionItemVOFields, *this);
}

} // namespace tavrin
