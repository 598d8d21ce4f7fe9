#include "app/dataSdk/models/pilot/pilot_detail_query_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kPilotDetailQueryDTOFields{
    field(u"id", &PilotDetailQueryDTO::id),
    field(u"days", &PilotDetailQueryDTO::days),
};

} // namespace

JsonObject PilotDetailQueryDTO::toJson() const
{
    return writeFields(kPilotDetailQueryDTOFields, *this);
}

} // namespace tavrin
