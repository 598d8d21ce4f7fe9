#include "app/dataSdk/models/pilot/pilot_re_apply_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kPilotReApplyDTOFields = std::tuple{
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
