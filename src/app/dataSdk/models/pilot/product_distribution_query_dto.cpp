#include "app/dataSdk/models/pilot/product_distribution_query_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kProductDistributionQueryDTOFields = std::tuple{
    field(u"days", &ProductDistributionQueryDTO::days),
    field(u"pilotId", &ProductDistributionQueryDTO::pilotId),
};

} // namespace

JsonObject ProductDistributionQueryDTO::toJson() const
{
    return writeFields(kProductDistributionQueryDTOFields, *this);
}

} // namespace tavrin
