#include "app/dataSdk/models/pilot/pilot_stat_query_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kPilotStatQueryDTOFields{
    field(u"marketType", &PilotStatQueryDTO::marketType),
    field(u"rankingType", &PilotStatQueryDTO::rankingType),
    field(u"days", &PilotStatQueryDTO::days),
};

} // namespace

JsonObject PilotStatQueryDTO::toJson() const
{
    return writeFields(kPilotStatQueryDTOFields, *this);
}

} // namespace tavrin
