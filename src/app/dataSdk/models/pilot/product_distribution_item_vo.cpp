#include "app/dataSdk/models/pilot/product_distribution_item_vo.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kProductDistributionItemVOFields = std::tuple{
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
