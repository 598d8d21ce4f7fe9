#include "app/dataSdk/models/pilot/product_distribution_query_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kProductDistributionQueryDTOFields{
    field(u"days", &ProductDistributionQueryDTO::days),
    field(u"pilotId", &ProductDistributionQueryDTO::pilotId),
};

} // namespace

JsonObject ProductDistributionQueryDTO::toJson() const
{
    return writeFields(kProductDistributionQueryDTOFields, *this);
}

} // namespace tavrin
