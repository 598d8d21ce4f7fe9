#include "app/dataSdk/models/pilot/pilot_re_apply_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kPilotReApplyDTOFields{
    field(u"pilotId", &PilotReApplyDTO::pilotId),
    field(u"sharingRate", &PilotReApplyDTO::sharingRate),
    field(u"description", &PilotReApplyDTO::description),
    field(u"nickname", &PilotReApplyDTO::nickname),
};

} // namespace

JsonObject PilotReApplyDTO::toJson() const
{
    return writeFields(kPilotReApplyDTOFields, *this);
}

} // namespace tavrin
