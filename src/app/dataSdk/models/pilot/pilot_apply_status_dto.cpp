#include "app/dataSdk/models/pilot/pilot_apply_status_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kPilotApplyStatusDTOFields{
    field(u"pilot", &PilotApplyStatusDTO::pilot),
    field(u"openPilotStatus", &PilotApplyStatusDTO::openPilotStatus),
    field(u"applicationStatus", &PilotApplyStatusDTO::applicationStatus),
};

} // namespace

PilotApplyStatusDTO PilotApplyStatusDTO::fromJson(const JsonObject &json)
{
    return readFields<PilotApplyStatusDTO>(kPilotApplyStatusDTOFields, json);
}

JsonObject PilotApplyStatusDTO::toJson() const
{
    return writeFields(kPilotApplyStatusDTOFields, *this);
}

} // namespace tavrin
